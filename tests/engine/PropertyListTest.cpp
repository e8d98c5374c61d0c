/*
 * Checks that property lists in XML are read into value trees, written back without loss, and
 * refused as a whole when anything in them is wrong. Most tests wrap a body with `plist` and pass
 * it to `parseText`, or serialize a tree and compare what comes back with `sameTree`. Refusal
 * shows as null from the readers and false from the writers. File tests work in temporary folders,
 * and the search test changes the shared `FileUtils` settings and puts them back at its end. The
 * last test exchanges files with Python's plistlib as an independent judge of the format.
 */
#include "engine/base/PropertyList.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// This prolog names a document type but declares no entities. The cases about entities bring their
// own prolog instead.
const char* const kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// Inserts the body as it is, without escaping, so that tests can pass broken markup through it.
std::string plist(const std::string& body) {
    return std::string(kHeader) + "<plist version=\"1.0\">" + body + "</plist>";
}

// Hands over the length explicitly, so the text does not depend on a terminating NUL.
Object* parseText(const std::string& text) {
    return PropertyList::parse(text.data(), text.size());
}

// Gives an empty string for an empty file and also for one that cannot be opened, so a caller that
// expects "" must know the file exists.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Replaces the whole file but creates no folders; the parent folder must already be there.
void writeWhole(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Everything a value tree can hold, with texts that need escaping.
Dictionary* sampleTree() {
    Dictionary* root = Dictionary::create();
    // The carriage return has to be written as a character reference, because an XML parser turns
    // a literal "\r\n" into "\n". The last character lies beyond U+FFFF and takes four bytes in
    // UTF-8.
    root->setObject(String::create("a & b < c > d \"e\" 'f'\ttab\nline\r\nreturn ünï ✓ 𝄞"), "text");
    // An empty key is a valid key. The Python script also relies on "text", "" and "min" being the
    // first three, so new entries belong further down.
    root->setObject(String::create(""), "");
    root->setObject(Integer::create(INT_MIN), "min");
    root->setObject(Integer::create(INT_MAX), "max");
    root->setObject(Float::create(0.1f), "float");
    root->setObject(Double::create(0.1), "double");
    root->setObject(Double::create(-1e300), "huge");
    // The smallest positive double, which is lost if a writer prints too few digits or a reader
    // treats underflow as an error.
    root->setObject(Double::create(5e-324), "tiny");
    root->setObject(Double::create(-0.0), "negativeZero");
    root->setObject(Bool::create(true), "yes");
    root->setObject(Bool::create(false), "no");
    root->setObject(Dictionary::create(), "emptyDict");
    root->setObject(Array::create(), "emptyArray");
    // Property lists have only text keys, so 2 and -7 are written as "2" and "-7" and do not come
    // back as integers.
    Dictionary* numbered = Dictionary::create();
    numbered->setObject(String::create("second"), 2);
    numbered->setObject(String::create("minus"), -7);
    root->setObject(numbered, "numbered");
    Array* list = Array::create();
    list->addObject(Integer::create(3));
    Array* inner = Array::create();
    inner->addObject(String::create("deep"));
    list->addObject(inner);
    root->setObject(list, "list");
    // Markup characters in a key, and a value that looks like an element. Its "]]>" may not stand
    // literally in XML text, so the ">" needs escaping too.
    root->setObject(String::create("<key>not a key</key>]]>"), "<odd key & name>");
    return root;
}

} // namespace

TEST(PropertyList, ReadsEveryElementKind) {
    // The body begins with a line break and a comment, both of which the reader must pass over
    // before it finds the root value.
    const std::string text = plist(R"(
<!-- configuration -->
<dict>
    <key>name</key><string>Ace &amp; <![CDATA[<King>]]> &#x2713;</string>
    <key>count</key><integer> -42 </integer>
    <key>plus</key><integer>+7</integer>
    <key>big</key><integer>3000000000</integer>
    <key>ratio</key><real>2.5</real>
    <key>exponent</key><real>-1.25E3</real>
    <key>on</key><true/>
    <key>off</key><false />
    <key>when</key><date>2024-05-01T12:00:00Z</date>
    <key>blob</key><data>
        AAFo
        aQ==
    </data>
    <key>list</key><array><integer>1</integer><array/><dict/></array>
    <key></key><string/>
</dict>)");
    Dictionary* root = cast<Dictionary>(parseText(text));
    ASSERT_NE(root, nullptr);

    std::vector<std::string> keys;
    // Iteration has to follow document order, with the empty key in last place.
    for (const auto& entry : *root) {
        keys.push_back(entry.stringKey);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "count", "plus", "big", "ratio", "exponent", "on",
                                              "off", "when", "blob", "list", ""}));
    // Plain text, an entity, a CDATA section and a character reference join into one string;
    // U+2713 becomes the bytes E2 9C 93.
    EXPECT_EQ(cast<String>(root->objectForKey("name"))->getString(), "Ace & <King> \xE2\x9C\x93");
    EXPECT_EQ(cast<Integer>(root->objectForKey("count"))->getValue(), -42);
    EXPECT_EQ(cast<Integer>(root->objectForKey("plus"))->getValue(), 7);
    // 3000000000 is above `INT_MAX` (2147483647), so the integer element yields a `Double` instead
    // of wrapping or failing.
    ASSERT_TRUE(root->objectForKey("big")->isKindOf<Double>());
    EXPECT_EQ(cast<Double>(root->objectForKey("big"))->getValue(), 3000000000.0);
    EXPECT_EQ(cast<Double>(root->objectForKey("ratio"))->getValue(), 2.5);
    EXPECT_EQ(cast<Double>(root->objectForKey("exponent"))->getValue(), -1250.0);
    EXPECT_TRUE(cast<Bool>(root->objectForKey("on"))->getValue());
    EXPECT_FALSE(cast<Bool>(root->objectForKey("off"))->getValue());
    // Dates have no type of their own in the tree and stay as their text.
    EXPECT_EQ(cast<String>(root->objectForKey("when"))->getString(), "2024-05-01T12:00:00Z");
    // Line breaks and indentation inside the data are skipped. "AAFo" decodes to 00 01 68 and
    // "aQ==" to 69, and the length of 4 is given because the first byte is NUL.
    EXPECT_EQ(cast<String>(root->objectForKey("blob"))->getString(), std::string("\0\1hi", 4));
    Array* list = cast<Array>(root->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_TRUE(list->objectAtIndex(1)->isKindOf<Array>());
    EXPECT_TRUE(list->objectAtIndex(2)->isKindOf<Dictionary>());
    EXPECT_EQ(cast<String>(root->objectForKey(""))->getString(), "");

    Array* array = cast<Array>(parseText(plist("<array><string>x</string></array>")));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->count(), 1u);
    // Other encodings are converted to UTF-8.
    std::string latin =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><array><string>caf\xE9</string>"
        "</array></plist>";
    // This document also has no document type and no version attribute, and neither is required.
    // The Latin-1 byte E9 is U+00E9, in UTF-8 C3 A9.
    Array* converted = cast<Array>(parseText(latin));
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(cast<String>(converted->objectAtIndex(0))->getString(), "caf\xC3\xA9");
}

TEST(PropertyList, MalformedOrUnsafeInputGivesNull) {
    struct Case {
        const char* what;
        std::string text;
    };
    // `c` stands for ten `b`, each of them ten `a` of ten letters, only 1000 letters in all. It
    // must be refused although that size would do no harm, so the result does not hang on an
    // expansion limit.
    const std::string billionLaughs = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">"
                                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                                      "<plist><dict><key>k</key><string>&c;</string></dict></plist>";
    // Without its last 3 characters this ends in "</pli"; without its last 30 it ends in "<st",
    // inside the opening tag of the string.
    const std::string whole = plist("<dict><key>a</key><string>b</string></dict>");
    // The cases run from broken XML through well-formed XML of the wrong shape to bad numbers, bad
    // Base64, bad characters and entity declarations. Each must lose the whole tree, not just the
    // faulty value. Some limits: 1e99999 is beyond the range of a double, and "A===" carries 6
    // bits, too few for one byte.
    const Case cases[] = {
        {"empty input", ""},
        {"not XML", "this is not a property list"},
        {"truncated", whole.substr(0, whole.size() - 3)},
        {"truncated in a value", whole.substr(0, whole.size() - 30)},
        {"no plist root", std::string(kHeader) + "<dict><key>a</key><integer>1</integer></dict>"},
        {"empty plist", plist("")},
        {"two root values", plist("<dict/><dict/>")},
        {"root string", plist("<string>x</string>")},
        {"root integer", plist("<integer>1</integer>")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>b</string></dict>")},
        {"two keys in a row", plist("<dict><key>a</key><key>b</key><string>c</string></dict>")},
        {"duplicate key", plist("<dict><key>a</key><true/><key>a</key><false/></dict>")},
        {"unknown element", plist("<dict><key>a</key><number>1</number></dict>")},
        {"unknown element in array", plist("<array><string>a</string><foo/></array>")},
        {"text in dict", plist("<dict>loose<key>a</key><true/></dict>")},
        {"text in array", plist("<array>loose</array>")},
        {"element in string", plist("<array><string>a<b/></string></array>")},
        {"element in key", plist("<dict><key>a<b/></key><true/></dict>")},
        {"content in true", plist("<array><true>yes</true></array>")},
        {"namespaced element", plist("<array xmlns=\"urn:x\"><string>a</string></array>")},
        {"integer with letters", plist("<array><integer>12abc</integer></array>")},
        {"empty integer", plist("<array><integer></integer></array>")},
        {"integer with point", plist("<array><integer>1.5</integer></array>")},
        {"lone sign", plist("<array><integer>-</integer></array>")},
        {"real with letters", plist("<array><real>1.5x</real></array>")},
        {"empty real", plist("<array><real> </real></array>")},
        {"real out of range", plist("<array><real>1e99999</real></array>")},
        {"base64 bad letter", plist("<array><data>AA*A</data></array>")},
        {"base64 bad length", plist("<array><data>AAA</data></array>")},
        {"base64 padding inside", plist("<array><data>AA==AAAA</data></array>")},
        {"base64 one letter and padding", plist("<array><data>A===</data></array>")},
        {"invalid UTF-8", plist("<array><string>\xC3\x28 \xFF</string></array>")},
        {"control character reference", plist("<array><string>&#1;</string></array>")},
        {"undeclared entity", plist("<array><string>&nope;</string></array>")},
        {"internal entities", billionLaughs},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<plist><array><string>&x;</string></array></plist>"},
        {"parameter entity", "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY % p SYSTEM "
                             "\"http://127.0.0.1:9/x.dtd\"> %p;]><plist><array/></plist>"},
    };
    testsupport::LogCapture quiet;
    for (const Case& c : cases) {
        EXPECT_EQ(parseText(c.text), nullptr) << c.what;
    }
    // A null pointer must be refused even when the length claims there are bytes to read.
    EXPECT_EQ(PropertyList::parse(nullptr, 10), nullptr);
}

TEST(PropertyList, NestingIsBounded) {
    // Builds `depth` arrays, one inside the other, with the innermost empty. The surrounding plist
    // element does not count as a level.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += "<array>";
        }
        for (int i = 0; i < depth; ++i) {
            text += "</array>";
        }
        return plist(text);
    };
    EXPECT_NE(parseText(nested(PropertyList::kMaxDepth)), nullptr);
    EXPECT_EQ(parseText(nested(PropertyList::kMaxDepth + 1)), nullptr);
    // Far past the limit the answer must still be null: a parser that recursed this deep before
    // checking could run out of stack.
    EXPECT_EQ(parseText(nested(100000)), nullptr);

    // Writing stops at the same depth.
    Array* root = Array::create();
    Array* leaf = root;
    // Starts at 1 because `root` is already the first level, so `leaf` ends up at level
    // `kMaxDepth`, the deepest one allowed.
    for (int i = 1; i < PropertyList::kMaxDepth; ++i) {
        Array* next = Array::create();
        leaf->addObject(next);
        leaf = next;
    }
    std::string xml;
    EXPECT_TRUE(PropertyList::serialize(root, xml));
    // One more array makes `kMaxDepth` + 1 levels, and the same tree can no longer be written.
    leaf->addObject(Array::create());
    EXPECT_FALSE(PropertyList::serialize(root, xml));
}

TEST(PropertyList, LibraryMessagesStayOffStandardError) {
    testsupport::TempFolder folder("plist-stderr");
    // Text buffered so far must go to the real standard error before descriptor 2 is redirected.
    // Redirecting the descriptor also catches C code that prints to `stderr` directly, which
    // swapping a C++ stream buffer would miss.
    std::fflush(stderr);
    int saved = ::dup(2);
    int sink = ::open(folder.file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // These checks stand before the redirection, so a failure here returns with standard error
    // intact.
    ASSERT_GE(saved, 0);
    ASSERT_GE(sink, 0);
    ::dup2(sink, 2);
    // While descriptor 2 points at the file, only EXPECT is used: a failing ASSERT would leave the
    // test before the descriptor is restored.
    EXPECT_EQ(parseText("<plist><dict><key>a</key></plist>"), nullptr);
    EXPECT_EQ(parseText(plist("<array><string>&nope;</string></array>")), nullptr);
    // Anything still buffered has to reach the file now, or it would appear on the restored
    // standard error and escape the check.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(sink);
    // The descriptor check above showed that the file was opened, so an empty result means nothing
    // was written to it.
    EXPECT_EQ(readWhole(folder.file("stderr.txt")), "");
}

TEST(PropertyList, WrittenTreeReadsBackTheSame) {
    Dictionary* tree = sampleTree();
    std::string xml;
    ASSERT_TRUE(PropertyList::serialize(tree, xml));
    Dictionary* back = cast<Dictionary>(parseText(xml));
    ASSERT_NE(back, nullptr) << xml;

    // Floats come back as the double of the same value; integer keys as their texts.
    Dictionary* expected = cast<Dictionary>(tree->clone());
    // Widened to double, 0.1f is 0.10000000149011612 and not 0.1, so the expected value must start
    // from the float.
    expected->setObject(Double::create(static_cast<double>(0.1f)), "float");
    Dictionary* numbered = Dictionary::create();
    numbered->setObject(String::create("second"), "2");
    numbered->setObject(String::create("minus"), "-7");
    expected->setObject(numbered, "numbered");
    EXPECT_TRUE(sameTree(back, expected)) << xml;
    // Narrowing the double again gives exactly the float that was written.
    EXPECT_EQ(static_cast<float>(cast<Double>(back->objectForKey("float"))->getValue()), 0.1f);

    std::string again;
    ASSERT_TRUE(PropertyList::serialize(back, again));
    // A second round must give identical bytes. That holds key order and number format steady, and
    // requires a `Float` and the `Double` of its value to be written alike.
    EXPECT_EQ(again, xml);
    Array* array = Array::create();
    // Numbers without a finite value also survive the round trip. The comparison therefore has to
    // treat NaN as equal to NaN, which `==` does not.
    array->addObject(Double::create(NAN));
    array->addObject(Double::create(-INFINITY));
    // `xml` still holds the first tree, so a successful write has to replace the text and not
    // append to it.
    ASSERT_TRUE(PropertyList::serialize(array, xml));
    EXPECT_TRUE(sameTree(parseText(xml), array)) << xml;
}

TEST(PropertyList, UnwritableValuesFailTheWrite) {
    struct Case {
        const char* what;
        Object* value;
    };
    // Two arrays that contain each other. A writer that simply followed the children would never
    // finish.
    Array* selfContaining = Array::create();
    selfContaining->addObject(Array::create());
    cast<Array>(selfContaining->objectAtIndex(0))->addObject(selfContaining);
    // A kind of object for which the property list format has no element.
    class Opaque : public Object {};
    // The byte cases are all text that XML cannot carry. E2 9C lacks the last byte of a three-byte
    // character, C0 AF is "/" spelled in two bytes, ED A0 80 would be U+D800 and F4 90 80 80 would
    // be U+110000, one past the last code point.
    const Case cases[] = {
        {"NUL byte", String::createWithData("a\0b", 3)},
        {"control character", String::create("bell\x07")},
        {"truncated UTF-8", String::create("\xE2\x9C")},
        {"overlong UTF-8", String::create("\xC0\xAF")},
        {"encoded surrogate", String::create("\xED\xA0\x80")},
        {"non-character U+FFFE", String::create("\xEF\xBF\xBE")},
        {"beyond U+10FFFF", String::create("\xF4\x90\x80\x80")},
        {"unknown object kind", autoreleased(new Opaque())},
        {"container inside itself", selfContaining},
    };
    for (const Case& c : cases) {
        Dictionary* root = Dictionary::create();
        root->setObject(c.value, "value");
        // The preset text shows that a failed write leaves the caller's string as it was, with no
        // half-written document in it.
        std::string xml = "untouched";
        EXPECT_FALSE(PropertyList::serialize(root, xml)) << c.what;
        EXPECT_EQ(xml, "untouched") << c.what;
    }
    // Break the cycle so that the arrays can go.
    cast<Array>(selfContaining->objectAtIndex(0))->removeAllObjects();

    Dictionary* badKey = Dictionary::create();
    // Keys have to pass the same character check as values.
    badKey->setObject(Bool::create(true), std::string("k\x01"));
    std::string xml;
    EXPECT_FALSE(PropertyList::serialize(badKey, xml));
    // Only a dictionary or an array can be the root, which matches what the reader accepts.
    EXPECT_FALSE(PropertyList::serialize(String::create("root"), xml));
    EXPECT_FALSE(PropertyList::serialize(nullptr, xml));
    // Shared (not nested) containers are fine.
    Array* shared = Array::create();
    Array* twice = Array::create();
    // The same array appears twice side by side. A cycle check that refused every container it had
    // met before would fail here; only containers still open above the current one matter.
    twice->addObject(shared);
    twice->addObject(shared);
    EXPECT_TRUE(PropertyList::serialize(twice, xml));
}

TEST(PropertyList, WriteDictionaryReportsFailures) {
    testsupport::TempFolder folder("plist-write");
    const std::string path = folder.file("out.plist");
    Dictionary* good = Dictionary::create();
    good->setObject(String::create("v"), "k");
    ASSERT_TRUE(PropertyList::writeDictionary(good, path));
    Dictionary* back = PropertyList::readDictionary(path);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(sameTree(back, good));

    // A tree that cannot be written leaves the old file alone.
    const std::string before = readWhole(path);
    Dictionary* bad = Dictionary::create();
    // The length of 1 makes this a string holding one NUL byte, which XML cannot express.
    bad->setObject(String::createWithData("\0", 1), "k");
    EXPECT_FALSE(PropertyList::writeDictionary(bad, path));
    EXPECT_EQ(readWhole(path), before);

    testsupport::LogCapture log;
    // Missing folders are not created, a folder cannot be written as a file, and an empty path or
    // a null tree is refused.
    EXPECT_FALSE(PropertyList::writeDictionary(good, folder.file("missing/out.plist")));
    EXPECT_FALSE(PropertyList::writeDictionary(good, folder.path()));
    EXPECT_FALSE(PropertyList::writeDictionary(good, ""));
    EXPECT_FALSE(PropertyList::writeDictionary(nullptr, path));
    // A device that accepts no bytes: the write must not be reported as done.
    if (::access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(PropertyList::writeDictionary(good, "/dev/full"));
    }
    // The message has to name the path that failed.
    EXPECT_TRUE(log.contains("missing/out.plist"));
}

TEST(PropertyList, ReadsFilesBySearchPathOrAbsolutePath) {
    testsupport::TempFolder folder("plist-read");
    FileUtils& files = FileUtils::shared();
    // The settings belong to a shared object that outlives this test, so they are saved here and
    // restored at the end.
    const std::string root = files.resourceRoot();
    const std::vector<std::string> paths = files.searchPaths();
    files.setResourceRoot(folder.path());
    files.setSearchPaths({"first", "second"});
    ::mkdir(folder.file("first").c_str(), 0700);
    ::mkdir(folder.file("second").c_str(), 0700);
    // The file exists only in the second folder, so the search must go on after the first one has
    // no match.
    writeWhole(folder.file("second/Cfg.plist"), plist("<dict><key>from</key><string>second</string></dict>"));
    writeWhole(folder.file("second/List.plist"), plist("<array><true/></array>"));
    writeWhole(folder.file("first/Broken.plist"), plist("<dict><key>a</key></dict>"));
    writeWhole(folder.file("first/Empty.plist"), "");

    Dictionary* found = PropertyList::readDictionary("Cfg.plist");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(cast<String>(found->objectForKey("from"))->getString(), "second");
    EXPECT_NE(PropertyList::readDictionary(folder.file("second/Cfg.plist")), nullptr);
    EXPECT_NE(PropertyList::readArray("List.plist"), nullptr);

    testsupport::LogCapture log;
    // A well-formed file whose root is of the other container kind gives null, not a converted or
    // empty container.
    EXPECT_EQ(PropertyList::readArray("Cfg.plist"), nullptr);
    EXPECT_EQ(PropertyList::readDictionary("List.plist"), nullptr);
    EXPECT_EQ(PropertyList::readDictionary("Broken.plist"), nullptr);
    EXPECT_TRUE(log.contains("Broken.plist"));
    // An empty file, a missing file, an empty name and a folder all end in the same null.
    EXPECT_EQ(PropertyList::readDictionary("Empty.plist"), nullptr);
    EXPECT_EQ(PropertyList::readDictionary("Missing.plist"), nullptr);
    EXPECT_EQ(PropertyList::readDictionary(""), nullptr);
    EXPECT_EQ(PropertyList::readDictionary(folder.file("first")), nullptr);

    // Past the size limit the file is not even read (a sparse file costs no disk).
    const std::string huge = folder.file("first/Huge.plist");
    writeWhole(huge, plist("<dict/>"));
    // Extends the file to one byte over the limit, the smallest size that must be refused.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(PropertyList::kMaxBytes + 1)), 0);
    EXPECT_EQ(PropertyList::readDictionary(huge), nullptr);

    files.setResourceRoot(root);
    files.setSearchPaths(paths);
}

TEST(PropertyList, InteroperatesWithPythonPlistlib) {
    // The command exits with 0 only if the shell finds Python and the import works; otherwise the
    // test is skipped, not failed.
    if (std::system("python3 -c 'import plistlib' > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 with plistlib is not available";
    }
    testsupport::TempFolder folder("plist-python");
    const std::string ours = folder.file("ours.plist");
    ASSERT_TRUE(PropertyList::writeDictionary(sampleTree(), ours));

    // Python reads our file and writes it back with a date and bytes added.
    const std::string script = folder.file("convert.py");
    // A failed assert ends Python with a nonzero exit code, which is how the script reports back.
    // It also checks the order of the first keys, and `sort_keys=False` keeps that order when it
    // writes.
    writeWhole(script,
               "import plistlib, sys, datetime\n"
               "with open(sys.argv[1], 'rb') as f: d = plistlib.load(f)\n"
               "assert list(d.keys())[:3] == ['text', '', 'min'], list(d.keys())\n"
               "assert d['text'] == 'a & b < c > d \"e\" \\'f\\'\\ttab\\nline\\r\\nreturn \\u00fcn\\u00ef "
               "\\u2713 \\U0001d11e', repr(d['text'])\n"
               "assert d['min'] == -2147483648 and d['max'] == 2147483647\n"
               "assert d['float'] == 0.10000000149011612 and d['double'] == 0.1, (d['float'], d['double'])\n"
               "assert d['huge'] == -1e300 and d['tiny'] == 5e-324\n"
               "assert d['yes'] is True and d['no'] is False\n"
               "assert d['numbered'] == {'2': 'second', '-7': 'minus'}\n"
               "assert d['list'] == [3, ['deep']] and d['emptyDict'] == {} and d['emptyArray'] == []\n"
               "assert d['<odd key & name>'] == '<key>not a key</key>]]>'\n"
               "d['when'] = datetime.datetime(2024, 5, 1, 12, 30, 15)\n"
               "d['blob'] = bytes(range(256)) * 2\n"
               "d['big'] = 2**40\n"
               "with open(sys.argv[2], 'wb') as f: plistlib.dump(d, f, sort_keys=False)\n");
    const std::string theirs = folder.file("theirs.plist");
    const std::string command = "python3 " + script + " " + ours + " " + theirs;
    // If the script fails, our file is printed so that the offending value can be found.
    ASSERT_EQ(std::system(command.c_str()), 0) << readWhole(ours);

    Dictionary* back = PropertyList::readDictionary(theirs);
    ASSERT_NE(back, nullptr) << readWhole(theirs);
    // plistlib turns carriage returns into line feeds when it writes.
    EXPECT_EQ(cast<String>(back->objectForKey("text"))->getString(),
              "a & b < c > d \"e\" 'f'\ttab\nline\nreturn ünï ✓ 𝄞");
    EXPECT_EQ(cast<String>(back->objectForKey("when"))->getString(), "2024-05-01T12:30:15Z");
    std::string bytes;
    // Rebuilds the script's blob: every byte value from 0 to 255, twice, which brings NUL and
    // bytes above 127 through Base64.
    for (int i = 0; i < 512; ++i) {
        bytes += static_cast<char>(i % 256);
    }
    EXPECT_EQ(cast<String>(back->objectForKey("blob"))->getString(), bytes);
    // 2**40 does not fit an `int` and arrives as a `Double`, still exact because a double holds
    // whole numbers up to 2^53.
    EXPECT_EQ(cast<Double>(back->objectForKey("big"))->getValue(), 1099511627776.0);
    // `INT_MIN` does fit, so after both programs have rewritten it the value is still an
    // `Integer`.
    EXPECT_EQ(cast<Integer>(back->objectForKey("min"))->getValue(), INT_MIN);
}
