#pragma once

// The world of the house-ad kit's tests: a writable folder of its own, a frozen clock, an
// HTTPS and a plain house-ad server on 127.0.0.1 (support/loopback_server.py) with the kit's
// settings pointing at them, and a fresh kit for each test.

#include "app/GameStart.h"
#include "kit/BuildSettings.h"
#include "kit/QXBase64Encode.h"
#include "kit/QXLanguageHelper.h"
#include "platform/QXAdKitHelper.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <set>
#include <string>

namespace adkittest {

const long long kNow = 1712482215;

class AdKitWorld {
public:
    // Starts the servers once per program.
    static void startServers() {
        if (s_plain) {
            return;
        }
        s_certificates = new testsupport::TempFolder("adkit-tls");
        s_plain = new testsupport::LoopbackServer();
        if (testsupport::LoopbackServer::makeCertificate(s_certificates->path(), s_certificate, s_key)) {
            s_tls = new testsupport::LoopbackServer(s_certificate, s_key);
        }
    }
    static void stopServers() {
        delete s_tls;
        delete s_plain;
        delete s_certificates;
        s_tls = nullptr;
        s_plain = nullptr;
        s_certificates = nullptr;
    }
    static bool serversRunning() { return s_plain && s_plain->isRunning() && s_tls && s_tls->isRunning(); }
    static testsupport::LoopbackServer& tls() { return *s_tls; }
    static testsupport::LoopbackServer& plain() { return *s_plain; }

    void setUp() {
        GameStart::resetGame();
        engine::Clock::setTime(kNow);
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
        m_pFolder.reset(new testsupport::TempFolder("adkit"));
        m_sWritable = engine::FileUtils::shared().writablePath();
        engine::FileUtils::shared().setWritablePath(m_pFolder->path());
        engine::HttpClient::shared().setCaFile(s_certificate);
        serveCase("good");
    }
    void tearDown() {
        run();
        GameStart::resetGame();
        engine::HttpClient::shared().setCaFile("");
        engine::HttpClient::shared().setTimeout(engine::HttpClient::kDefaultTimeoutSeconds);
        engine::FileUtils::shared().setWritablePath(m_sWritable);
        qorvex::BuildSettings::restoreDefaults();
        qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageNone);
        engine::Clock::useSystemTime();
        engine::AutoreleasePool::shared().drain();
        m_pFolder.reset();
    }

    // The kit's HTTPS root serves the named list of the server.
    void serveCase(const std::string& name) {
        qorvex::BuildSettings::current().houseAdHttpsRoot = s_tls->url("/house/" + name);
        qorvex::BuildSettings::current().houseAdHttpRoot = s_plain->url("/house/" + name);
    }
    // The kit's HTTPS root serves this body ("$ORIGIN" is the server's own address).
    void serveBody(const std::string& body) { serveCase("list/" + base64Url(body)); }

    // Runs every completion, including those of the requests they send.
    static void run() {
        engine::HttpClient& client = engine::HttpClient::shared();
        while (client.pendingCount() > 0) {
            ASSERT_TRUE(client.waitForTransfers(40));
            client.dispatchResponses();
        }
    }
    // The game stops and starts again, the same build on the same device (settings and
    // language kept): the kit and the player are read back from their files.
    static qorvex::QXAdKitHelper* restart() {
        const qorvex::BuildSettings settings = qorvex::BuildSettings::current();
        const qorvex::QXLanguageType language = qorvex::QXLanguageHelper::getCurrentLanguage();
        GameStart::resetGame();
        qorvex::BuildSettings::current() = settings;
        qorvex::QXLanguageHelper::setCurrentLanguage(language);
        return qorvex::QXAdKitHelper::sharedAdKitHelper();
    }
    static qorvex::QXAdKitHelper* kit() { return qorvex::QXAdKitHelper::sharedAdKitHelper(); }

    const std::string& folder() const { return m_pFolder->path(); }
    // The names in the writable folder.
    std::set<std::string> files() const {
        std::set<std::string> names;
        if (DIR* dir = opendir(m_pFolder->path().c_str())) {
            while (dirent* entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..") {
                    names.insert(name);
                }
            }
            closedir(dir);
        }
        return names;
    }

    static std::string base64Url(const std::string& text) {
        std::string encoded =
            qorvex::QXBase64Encode::encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        for (char& c : encoded) {
            c = c == '+' ? '-' : c == '/' ? '_' : c;
        }
        while (!encoded.empty() && encoded.back() == '=') {
            encoded.pop_back();
        }
        return encoded;
    }

private:
    static testsupport::LoopbackServer* s_plain;
    static testsupport::LoopbackServer* s_tls;
    static testsupport::TempFolder* s_certificates;
    static std::string s_certificate;
    static std::string s_key;

    std::unique_ptr<testsupport::TempFolder> m_pFolder;
    std::string m_sWritable;
};

inline testsupport::LoopbackServer* AdKitWorld::s_plain = nullptr;
inline testsupport::LoopbackServer* AdKitWorld::s_tls = nullptr;
inline testsupport::TempFolder* AdKitWorld::s_certificates = nullptr;
inline std::string AdKitWorld::s_certificate;
inline std::string AdKitWorld::s_key;

} // namespace adkittest
