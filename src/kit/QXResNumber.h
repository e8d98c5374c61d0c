#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "kit/QXNumber.h"
#include "kit/QXResolution.h"

namespace qorvex {

// A number given per design resolution, read back for the chosen one (or a friend's).
class QXResNumber : public engine::Object {
public:
    static QXResNumber* create();
    // The numbers of the design resolutions 0, 1, 4, 5 and 9, kept in the arguments' kind.
    static QXResNumber* create(int n0, int n1, int n4, int n5, int n9);
    static QXResNumber* create(float n0, float n1, float n4, float n5, float n9);
    static QXResNumber* create(double n0, double n1, double n4, double n5, double n9);
    static QXResNumber* create(bool n0, bool n1, bool n4, bool n5, bool n9);

    void setNumber(int value, QXFitResolutionType fitType);
    void setNumber(float value, QXFitResolutionType fitType);
    void setNumber(double value, QXFitResolutionType fitType);
    void setNumber(bool value, QXFitResolutionType fitType);
    // Numbers in the art pixels of a physical resolution, divided by its content scale; an int
    // becomes a float number. A bool is stored as it is.
    void setNumber(int value, QXResolutionType type);
    void setNumber(float value, QXResolutionType type);
    void setNumber(double value, QXResolutionType type);
    void setNumber(bool value, QXResolutionType type);

    // The exact number, else the friend's; with neither, warns and reads the exact one.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;
    void reset();

private:
    QXResNumber();
    void store(QXNumber* number, QXFitResolutionType fitType);
    const QXNumber* chosen(const char* warning) const;

    engine::Ref<QXNumber> m_pExactNumber;
    bool m_bExactSet = false;
    engine::Ref<QXNumber> m_pFriendNumber;
    bool m_bFriendSet = false;
};

} // namespace qorvex
