/*
 * Checks how values go into and out of a keyed coder, and that an object graph survives being
 * written as JSON text and read back. A Machine writes itself through encodeWithCoder into a
 * coder's dictionary, which is saved as a record with the keys CodingClass and CodingValue. The
 * decode functions turn such records into coders, and a new Machine fills itself from one. The
 * record does not name Machine, so the reading side has to know which object to create. Key lists
 * and JSON strings are compared exactly, so the order in which fields are encoded is tested too.
 */
#include "kit/QXCoder.h"
#include "kit/QXCoding.h"
#include "kit/QXError.h"
#include "kit/QXJSON.h"
#include "kit/QXNull.h"
#include "kit/QXNumber.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qorvex;

namespace {

// A saved object with a field of every kind and saved children.
class Machine : public QXCoding {
public:
    static Machine* create() { return engine::autoreleased(new Machine()); }

    // The order of these calls becomes the key order of the saved dictionary, and a test below
    // spells that order out as JSON, so moving a line breaks it. A null name or child writes no
    // key at all.
    void encodeWithCoder(QXCoder* coder) override {
        coder->encodeIntForKey(m_nLevel, "level");
        coder->encodeInt64ForKey(m_lCoins, "coins");
        coder->encodeBoolForKey(m_bUnlocked, "unlocked");
        coder->encodeFloatForKey(m_fScale, "scale");
        coder->encodeDoubleForKey(m_dSeconds, "seconds");
        coder->encodeStringForKey(m_pName, "name");
        coder->encodeObjectForKey(m_pChild, "child");
        // An empty list is left out rather than saved as an empty array, so a Machine without
        // children has no such key and reading it back finds a null array.
        if (!m_children.empty()) {
            engine::Array* children = engine::Array::create();
            for (Machine* child : m_children) {
                children->addObject(child);
            }
            coder->encodeArrayForKey(children, "children");
        }
    }
    // Expects a newly created object: children are appended to the list, and a missing child key
    // leaves m_pChild as it was. The keys must match those used for encoding, since a misspelt key
    // is no error here but quietly gives the default.
    void initWithCoder(QXCoder* coder) override {
        // A missing level reads as -1 while a saved zero reads as 0, so the two can be told apart.
        m_nLevel = coder->decodeIntForKey("level", -1);
        m_lCoins = coder->decodeInt64ForKey("coins");
        m_bUnlocked = coder->decodeBoolForKey("unlocked");
        m_fScale = coder->decodeFloatForKey("scale");
        m_dSeconds = coder->decodeDoubleForKey("seconds");
        m_pName = coder->decodeStringForKey("name");
        // The coder hands out another coder, not a Machine, so the object is created here and
        // reads itself from it. The recursion ends at a Machine whose record has no child.
        if (QXCoder* child = coder->decodeObjectForKey("child")) {
            m_pChild = Machine::create();
            m_pChild->initWithCoder(child);
        }
        if (engine::Array* children = coder->decodeArrayForKey("children")) {
            for (engine::Object* item : *children) {
                // Records in the array arrive as coders; an item of another kind fails the cast
                // and is skipped.
                if (QXCoder* childCoder = engine::cast<QXCoder>(item)) {
                    Machine* child = Machine::create();
                    child->initWithCoder(childCoder);
                    m_children.push_back(child);
                }
            }
        }
    }

    int m_nLevel = 0;
    long long m_lCoins = 0;
    bool m_bUnlocked = false;
    float m_fScale = 0.0f;
    double m_dSeconds = 0.0;
    // Objects from create() are autoreleased, so a field that must keep one holds it through a
    // Ref.
    engine::Ref<engine::String> m_pName;
    engine::Ref<Machine> m_pChild;
    std::vector<engine::Ref<Machine>> m_children;
};

// A saved object without fields.
class Empty : public QXCoding {
public:
    static Empty* create() { return engine::autoreleased(new Empty()); }
    void encodeWithCoder(QXCoder*) override {}
    void initWithCoder(QXCoder*) override {}
};

// Gives the keys in the dictionary's own iteration order, so a comparison checks order as well as
// content. The pointer is dereferenced without a test and must not be null.
std::vector<std::string> keysOf(const engine::Dictionary* dictionary) {
    std::vector<std::string> keys;
    for (const auto& entry : *dictionary) {
        keys.push_back(entry.stringKey);
    }
    return keys;
}

// Substitutes a readable marker when the tree cannot be written as JSON, so a failed conversion
// shows up as a text mismatch instead of a null dereference.
std::string jsonOf(const engine::Object* tree) {
    engine::String* text = QXJSON::create()->stringWithObject(tree);
    return text ? text->getString() : std::string("<not JSON>");
}

} // namespace

// Writes one value of each scalar type and reads each of them through all five scalar decode
// functions, twenty-five conversions in all.
TEST(QXCoder, ScalarsAreNumbersOfTheirTypeAndReadInAnyRepresentation) {
    QXCoder* coder = QXCoder::create();
    coder->encodeFloatForKey(2.5f, "float");
    coder->encodeDoubleForKey(-7.75, "double");
    coder->encodeIntForKey(5, "int");
    coder->encodeInt64ForKey(5000000000LL, "int64");
    coder->encodeBoolForKey(true, "bool");
    struct Case {
        const char* key;
        QXNumberValueType type;
        float f;
        double d;
        int i;
        long long l;
        bool b;
    };
    // Reading as an integer cuts toward zero, so 2.5 gives 2 and -7.75 gives -7. Reading
    // 5000000000 as int keeps the low 32 bits: 5000000000 - 4294967296 = 705032704. Each of these
    // non-zero values reads as true, the negative one included.
    const Case cases[] = {
        {"float", kQXNumberValueTypeFloat, 2.5f, 2.5, 2, 2, true},
        {"double", kQXNumberValueTypeDouble, -7.75f, -7.75, -7, -7, true},
        {"int", kQXNumberValueTypeInt, 5.0f, 5.0, 5, 5, true},
        {"int64", kQXNumberValueTypeInt64, 5e9f, 5e9, 705032704, 5000000000LL, true},
        {"bool", kQXNumberValueTypeBool, 1.0f, 1.0, 1, 1, true},
    };
    for (const Case& c : cases) {
        // Looks at the stored object itself, since the decode functions convert and would hide a
        // value saved with the wrong type.
        QXNumber* stored = engine::cast<QXNumber>(coder->getEncodeDic()->objectForKey(c.key));
        ASSERT_NE(stored, nullptr) << c.key;
        EXPECT_EQ(stored->valueType(), c.type) << c.key;
        // Exact comparison works because each value in the table has an exact float form, even
        // 5000000000: it is 9765625 times 512, and 9765625 fits in 24 bits.
        EXPECT_EQ(coder->decodeFloatForKey(c.key), c.f) << c.key;
        EXPECT_EQ(coder->decodeDoubleForKey(c.key), c.d) << c.key;
        EXPECT_EQ(coder->decodeIntForKey(c.key), c.i) << c.key;
        EXPECT_EQ(coder->decodeInt64ForKey(c.key), c.l) << c.key;
        EXPECT_EQ(coder->decodeBoolForKey(c.key), c.b) << c.key;
    }
    coder->encodeIntForKey(6, "int"); // replaces, in place
    EXPECT_EQ(coder->decodeIntForKey("int"), 6);
    // The second write of int must not move it to the end, so it is still third although it was
    // written last.
    EXPECT_EQ(keysOf(coder->getEncodeDic()),
              (std::vector<std::string>{"float", "double", "int", "int64", "bool"}));
}

// There are two ways to miss, a key that is absent and a key that holds another kind of value, and
// both must look the same to the caller.
TEST(QXCoder, MissingKeysAndOtherKindsGiveTheDefault) {
    QXCoder* coder = QXCoder::create();
    coder->encodeStringForKey(engine::String::create("text"), "text");
    coder->encodeIntForKey(3, "number");
    engine::String* fallbackText = engine::String::create("fallback");
    engine::Dictionary* fallbackDictionary = engine::Dictionary::create();
    engine::Array* fallbackArray = engine::Array::create();
    // The key text exists but holds a string, so the numeric readers must treat it like the absent
    // key.
    for (const char* key : {"missing", "text"}) {
        EXPECT_EQ(coder->decodeIntForKey(key, 7), 7) << key;
        EXPECT_EQ(coder->decodeInt64ForKey(key, -8), -8) << key;
        EXPECT_EQ(coder->decodeFloatForKey(key, 1.5f), 1.5f) << key;
        EXPECT_EQ(coder->decodeDoubleForKey(key, 2.5), 2.5) << key;
        EXPECT_TRUE(coder->decodeBoolForKey(key, true)) << key;
        EXPECT_EQ(coder->decodeIntForKey(key), 0) << key;
        EXPECT_FALSE(coder->decodeBoolForKey(key)) << key;
    }
    for (const char* key : {"missing", "number"}) {
        // The default comes back as the same pointer, not a copy; without one, the result is null.
        EXPECT_EQ(coder->decodeStringForKey(key, fallbackText), fallbackText) << key;
        EXPECT_EQ(coder->decodeStringForKey(key), nullptr) << key;
        EXPECT_EQ(coder->decodeDictionaryForKey(key, fallbackDictionary), fallbackDictionary) << key;
        EXPECT_EQ(coder->decodeArrayForKey(key, fallbackArray), fallbackArray) << key;
        EXPECT_EQ(coder->decodeObjectForKey(key), nullptr) << key;
    }
    // A value of the right kind wins over the default: the stored 3, not 7.
    EXPECT_EQ(coder->decodeIntForKey("number", 7), 3);
    EXPECT_STREQ(coder->decodeStringForKey("text", fallbackText)->getCString(), "text");
}

TEST(QXCoder, ObjectKindsStoreTheirOwnOrConvertedValuesAndNothingForNull) {
    QXCoder* coder = QXCoder::create();
    engine::String* name = engine::String::create("name");
    coder->encodeStringForKey(name, "name");
    EXPECT_EQ(coder->getEncodeDic()->objectForKey("name"), name); // not a copy

    // A null value neither creates a key nor clears an old one: name keeps the string written
    // above, and the other three keys do not appear. Encoding null is therefore no way to remove a
    // saved value.
    coder->encodeStringForKey(nullptr, "name");
    coder->encodeObjectForKey(nullptr, "object");
    coder->encodeDictionaryForKey(nullptr, "dictionary");
    coder->encodeArrayForKey(nullptr, "array");
    EXPECT_EQ(keysOf(coder->getEncodeDic()), (std::vector<std::string>{"name"}));

    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->setObject(engine::Integer::create(4), "n");
    // Unlike the string above, a container comes back as a converted copy, in which the engine
    // Integer has become a QXNumber.
    coder->encodeDictionaryForKey(dictionary, "dictionary");
    engine::Dictionary* stored = coder->decodeDictionaryForKey("dictionary");
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, dictionary);
    EXPECT_EQ(engine::cast<QXNumber>(stored->objectForKey("n"))->intValue(), 4);

    engine::Array* array = engine::Array::create();
    array->addObject(engine::Bool::create(true));
    coder->encodeArrayForKey(array, "array");
    EXPECT_EQ(engine::cast<QXNumber>(coder->decodeArrayForKey("array")->objectAtIndex(0))->valueType(),
              kQXNumberValueTypeBool);

    // Given null, the coder starts on an empty dictionary of its own; otherwise it works on the
    // dictionary it was given, and getEncodeDic returns the caller's pointer.
    EXPECT_TRUE(QXCoder::create(nullptr)->getEncodeDic()->empty());
    engine::Dictionary* own = engine::Dictionary::create();
    EXPECT_EQ(QXCoder::create(own)->getEncodeDic(), own);
}

TEST(QXCoder, EncodeConversionsByKind) {
    engine::String* text = engine::String::create("t");
    QXNumber* number = QXNumber::create(1.5);
    QXNull* null = QXNull::create();
    struct Case {
        const char* what;
        engine::Object* value;
        int type; // value type of the QXNumber made, -1 when kept as it is, -2 when left out
    };
    // Engine numbers become a QXNumber of the matching type, and values already fit for saving are
    // kept by pointer. A QXCoder is dropped, so a decoded tree that is encoded again as it stands
    // loses its records; they have to be read into objects first.
    const Case cases[] = {
        {"engine integer", engine::Integer::create(-3), kQXNumberValueTypeInt},
        {"engine float", engine::Float::create(0.5f), kQXNumberValueTypeFloat},
        {"engine bool", engine::Bool::create(true), kQXNumberValueTypeBool},
        {"engine double", engine::Double::create(0.25), kQXNumberValueTypeDouble},
        {"QXNumber", number, -1},
        {"string", text, -1},
        {"QXNull", null, -1},
        {"QXCoder", QXCoder::create(), -2},
        {"other object", QXError::create("d", 1, engine::Dictionary::create()), -2},
    };
    // Each value goes through both the dictionary and the array converter, which must follow the
    // same rules.
    for (const Case& c : cases) {
        engine::Dictionary* source = engine::Dictionary::create();
        source->setObject(c.value, "v");
        engine::Dictionary* copy = QXCoder::getEncodeDictionary(source);
        engine::Array* list = engine::Array::create();
        list->addObject(c.value);
        engine::Array* listCopy = QXCoder::getEncodeArray(list);
        engine::Object* stored = copy->objectForKey("v");
        if (c.type == -2) {
            EXPECT_EQ(stored, nullptr) << c.what;
            // A dropped item leaves no null in its place: the one-item list shrinks to 0, so in a
            // longer array the items after it would move up.
            EXPECT_EQ(listCopy->count(), 0u) << c.what;
        } else if (c.type == -1) {
            EXPECT_EQ(stored, c.value) << c.what;
            EXPECT_EQ(listCopy->objectAtIndex(0), c.value) << c.what;
        } else {
            QXNumber* made = engine::cast<QXNumber>(stored);
            ASSERT_NE(made, nullptr) << c.what;
            EXPECT_EQ(made->valueType(), c.type) << c.what;
            // No number in the table is zero, so 0.0 here would mean that the type was kept but
            // the value lost.
            EXPECT_NE(made->doubleValue(), 0.0) << c.what;
            EXPECT_EQ(engine::cast<QXNumber>(listCopy->objectAtIndex(0))->valueType(), c.type) << c.what;
        }
    }

    // Integer keys become their decimal text; nested containers are converted copies.
    engine::Dictionary* table = engine::Dictionary::create();
    // JSON object keys can only be text, which is why the integer keys 1 and -2 have to be
    // converted. They keep the order in which they were set.
    table->setObject(engine::Integer::create(10), 1);
    table->setObject(engine::Integer::create(20), -2);
    engine::Array* nested = engine::Array::create();
    nested->addObject(table);
    nested->addObject(engine::Double::create(0.5));
    engine::Dictionary* source = engine::Dictionary::create();
    source->setObject(nested, "nested");
    EXPECT_EQ(jsonOf(QXCoder::getEncodeDictionary(source)), "{\"nested\":[{\"1\":10,\"-2\":20},0.500000]}");
    // Null stays null, while an empty dictionary gives an empty dictionary, so the caller can
    // still tell the two apart.
    EXPECT_EQ(QXCoder::getEncodeDictionary(nullptr), nullptr);
    EXPECT_EQ(QXCoder::getEncodeArray(nullptr), nullptr);
    EXPECT_TRUE(QXCoder::getEncodeDictionary(engine::Dictionary::create())->empty());
}

TEST(QXCoder, SavedObjectsBecomeRecordsInKeyOrder) {
    Machine* machine = Machine::create();
    machine->m_nLevel = 3;
    machine->m_lCoins = 9000000000LL;
    machine->m_bUnlocked = true;
    machine->m_fScale = 0.5f;
    machine->m_dSeconds = 12.25;
    // The quotes in the name check escaping: each must appear in the JSON behind a backslash.
    machine->m_pName = engine::String::create("Reel \"One\"");
    machine->m_pChild = Machine::create();
    machine->m_pChild->m_nLevel = 1;

    engine::Dictionary* record = QXCoder::getObjectDictionary(machine);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(keysOf(record), (std::vector<std::string>{"CodingClass", "CodingValue"}));
    // The child was given only a level, so its other numbers appear with their initial values,
    // while its null name, null child and empty list leave no keys. Fractional numbers are written
    // with six decimals, 0.5 as 0.500000.
    EXPECT_EQ(jsonOf(record),
              "{\"CodingClass\":\"QXCoder\",\"CodingValue\":{\"level\":3,\"coins\":9000000000,"
              "\"unlocked\":true,\"scale\":0.500000,\"seconds\":12.250000,\"name\":\"Reel \\\"One\\\"\","
              "\"child\":{\"CodingClass\":\"QXCoder\",\"CodingValue\":{\"level\":1,\"coins\":0,"
              "\"unlocked\":false,\"scale\":0.000000,\"seconds\":0.000000}}}}");
    EXPECT_EQ(QXCoder::getObjectDictionary(nullptr), nullptr);
    // An object without fields still gives a full record with an empty value, so a reader gets a
    // coder and does not take the object for missing.
    EXPECT_EQ(jsonOf(QXCoder::getObjectDictionary(Empty::create())),
              "{\"CodingClass\":\"QXCoder\",\"CodingValue\":{}}");
}

// A dictionary counts as a record only when CodingClass is the string QXCoder and CodingValue is a
// dictionary. The text holds one proper record, one plain dictionary, a mixed list and three that
// come close.
TEST(QXCoder, DecodingTurnsRecordsIntoCoders) {
    const char* text = "{\"plain\":{\"x\":1},"
                       "\"record\":{\"CodingClass\":\"QXCoder\",\"CodingValue\":{\"in\":"
                       "{\"CodingClass\":\"QXCoder\",\"CodingValue\":{}}}},"
                       "\"list\":[{\"CodingClass\":\"QXCoder\",\"CodingValue\":{\"y\":2}},[{\"z\":3}],4],"
                       "\"wrongMarker\":{\"CodingClass\":1,\"CodingValue\":{}},"
                       "\"otherClass\":{\"CodingClass\":\"Other\",\"CodingValue\":{}},"
                       "\"valueNotDictionary\":{\"CodingClass\":\"QXCoder\",\"CodingValue\":[]},"
                       "\"text\":\"t\"}";
    engine::Dictionary* read = engine::cast<engine::Dictionary>(QXJSON::create()->objectWithString(text));
    ASSERT_NE(read, nullptr);
    engine::Dictionary* decoded = QXCoder::getDecodeDictionary(read);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(keysOf(decoded), keysOf(read));

    EXPECT_TRUE(decoded->objectForKey("plain")->isKindOf<engine::Dictionary>());
    EXPECT_NE(decoded->objectForKey("plain"), read->objectForKey("plain")); // a decoded copy
    // A record inside a record is reached through the outer coder. The inner one is empty, yet it
    // must come back as a coder rather than null.
    QXCoder* record = engine::cast<QXCoder>(decoded->objectForKey("record"));
    ASSERT_NE(record, nullptr);
    QXCoder* inner = record->decodeObjectForKey("in");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->getEncodeDic()->empty());

    // Arrays are decoded item by item: the record becomes a coder, the nested array stays an
    // array, and the plain number is passed on as the same object.
    engine::Array* list = engine::cast<engine::Array>(decoded->objectForKey("list"));
    ASSERT_EQ(list->count(), 3u);
    QXCoder* inList = engine::cast<QXCoder>(list->objectAtIndex(0));
    ASSERT_NE(inList, nullptr);
    EXPECT_EQ(inList->decodeIntForKey("y"), 2);
    EXPECT_TRUE(list->objectAtIndex(1)->isKindOf<engine::Array>());
    EXPECT_EQ(list->objectAtIndex(2),
              engine::cast<engine::Array>(read->objectForKey("list"))->objectAtIndex(2));

    // Each of these breaks one condition: a marker that is a number, another class name, and an
    // array where the value dictionary belongs. They stay ordinary dictionaries and are not
    // dropped.
    for (const char* key : {"wrongMarker", "otherClass", "valueNotDictionary"}) {
        EXPECT_TRUE(decoded->objectForKey(key)->isKindOf<engine::Dictionary>()) << key;
    }
    EXPECT_EQ(decoded->objectForKey("text"), read->objectForKey("text"));

    // The root dictionary carries no marker, but getDecodeObject wraps it in a coder anyway, so
    // the root is read with the same calls as a record.
    QXCoder* top = QXCoder::getDecodeObject(read);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->decodeObjectForKey("record"), nullptr);
    EXPECT_EQ(QXCoder::getDecodeObject(nullptr), nullptr);
    EXPECT_EQ(QXCoder::getDecodeDictionary(nullptr), nullptr);
    EXPECT_EQ(QXCoder::getDecodeArray(nullptr), nullptr);

    // Decoding drops integer keys, whereas encoding turns them into text. Trees read from JSON
    // have only text keys and lose nothing by this.
    engine::Dictionary* intKeys = engine::Dictionary::create();
    intKeys->setObject(QXNumber::create(1), 1);
    EXPECT_TRUE(QXCoder::getDecodeDictionary(intKeys)->empty());
}

TEST(QXCoder, ObjectsComeBackThroughJsonText) {
    Machine* machine = Machine::create();
    machine->m_nLevel = 12;
    machine->m_lCoins = -5000000000LL;
    machine->m_bUnlocked = true;
    machine->m_fScale = 1.25f;
    machine->m_dSeconds = 1700000000.5;
    // The bytes C3 A9 are one accented letter in UTF-8, so this checks that text beyond ASCII
    // comes through unchanged.
    machine->m_pName = engine::String::create("caf\xC3\xA9");
    // The level equals the position, so the check on index 2 below would notice a wrong child
    // there.
    for (int i = 0; i < 3; ++i) {
        Machine* child = Machine::create();
        child->m_nLevel = i;
        machine->m_children.push_back(child);
    }
    // A plain dictionary may mix saved objects with ordinary values: machine becomes a record and
    // version a number.
    engine::Dictionary* saved = engine::Dictionary::create();
    saved->setObject(machine, "machine");
    saved->setObject(engine::Integer::create(2), "version");

    QXJSON* json = QXJSON::create();
    engine::String* text = json->stringWithObject(QXCoder::getEncodeDictionary(saved));
    ASSERT_NE(text, nullptr);
    engine::Dictionary* read = engine::cast<engine::Dictionary>(json->objectWithString(text->getCString()));
    ASSERT_NE(read, nullptr);
    QXCoder* top = QXCoder::getDecodeObject(read);
    EXPECT_EQ(top->decodeIntForKey("version"), 2);
    QXCoder* coder = top->decodeObjectForKey("machine");
    ASSERT_NE(coder, nullptr);

    Machine* back = Machine::create();
    back->initWithCoder(coder);
    EXPECT_EQ(back->m_nLevel, 12);
    EXPECT_EQ(back->m_lCoins, -5000000000LL);
    EXPECT_TRUE(back->m_bUnlocked);
    EXPECT_EQ(back->m_fScale, 1.25f);
    // Six decimals in the text are enough for 1.25 and 1700000000.5, and both have exact binary
    // forms, so the comparison can be exact.
    EXPECT_EQ(back->m_dSeconds, 1700000000.5);
    ASSERT_NE(back->m_pName, nullptr);
    EXPECT_EQ(back->m_pName->getString(), "caf\xC3\xA9");
    EXPECT_EQ(back->m_pChild, nullptr);
    ASSERT_EQ(back->m_children.size(), 3u);
    EXPECT_EQ(back->m_children[2]->m_nLevel, 2);
    // A field the text lacks keeps the reader's default.
    EXPECT_EQ(QXCoder::create()->decodeIntForKey("level", -1), -1);
}
