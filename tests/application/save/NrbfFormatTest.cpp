/*
 * Pins the NRBF writer and reader to one byte sequence laid out by hand, so that the two are not
 * merely checked against each other. The writer has to reproduce kSmallRecord exactly, and the
 * reader has to turn the same bytes back into objects that are looked up by id. The remaining
 * streams are mostly assembled from raw bytes: header() supplies the first record of kSmallRecord,
 * which names object 1 as the root, and a test appends the records it needs. An appended object
 * therefore becomes the root only if its id is 1. Malformed streams must fail to parse and also
 * leave a reason in the error string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/save/NrbfReader.h"
#include "application/save/NrbfWriter.h"

using namespace Kestrow::Application::Save;

namespace {

// class T { string s = "ab"; int i = 7; int[] a = {1, 2}; } in library "L", laid out by hand
// from the MS-NRBF record definitions.
const std::vector<uint8_t> kSmallRecord = {
    // SerializationHeaderRecord: RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0
    0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // BinaryLibrary: LibraryId 2, LibraryName "L"
    0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 'L',
    // ClassWithMembersAndTypes: ObjectId 1, Name "T", MemberCount 3, names "s" "i" "a"
    0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'T', 0x03, 0x00, 0x00, 0x00, 0x01, 's', 0x01, 'i', 0x01, 'a',
    //   BinaryTypeEnums: String, Primitive, PrimitiveArray; AdditionalInfos: Int32, Int32
    0x01, 0x00, 0x07, 0x08, 0x08,
    //   LibraryId 2
    0x02, 0x00, 0x00, 0x00,
    // s: BinaryObjectString ObjectId 3, "ab"
    0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 'a', 'b',
    // i: Int32 7 inline
    0x07, 0x00, 0x00, 0x00,
    // a: MemberReference IdRef 4
    0x09, 0x04, 0x00, 0x00, 0x00,
    // ArraySinglePrimitive: ObjectId 4, Length 2, Int32, elements 1 2
    0x0F, 0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x08, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
    0x00,
    // MessageEnd
    0x0B};

// The calls follow stream order, because the writer's output is compared byte for byte with
// kSmallRecord. Swapping two calls changes the layout even where the object ids would still
// resolve.
std::vector<uint8_t> writeSmallRecord() {
    // The primitive type given for "s" leaves no trace in the expected bytes: only "i" and "a"
    // contribute an Int32 byte to the additional infos. The order of this array is also the order
    // in which the member values must be written.
    const NrbfMemberInfo members[] = {
        {"s", BinaryType::String, PrimitiveType::Int32},
        {"i", BinaryType::Primitive, PrimitiveType::Int32},
        {"a", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    };
    const int32_t elements[] = {1, 2};
    NrbfWriter w;
    w.Header(1);
    w.Library(2, "L");
    w.ClassWithMembersAndTypes(1, "T", members, 2);
    // From here the member values follow in the order of members: the string for s is written in
    // place, 7 is the bare four bytes for i, and a gets only a reference to id 4. The array with
    // that id comes after the class record, so the reader has to cope with a reference to an
    // object it has not met yet.
    w.ObjectString(3, "ab");
    w.Int32(7);
    w.MemberReference(4);
    w.ArrayOfInt32(4, elements);
    w.MessageEnd();
    return w.Take();
}

// Reports only success and the error text; the parsed document is dropped on return. A null why is
// allowed when the reason does not matter.
bool parses(const std::vector<uint8_t>& bytes, std::string* why = nullptr) {
    NrbfDocument doc;
    std::string error;
    bool ok = NrbfReader::Parse(bytes, doc, error);
    if (why) *why = error;
    return ok;
}

// Appends the value lowest byte first, as the format stores integers: 0x40090000 becomes 00 00 09
// 40. The cast to unsigned keeps the shift free of sign extension for negative values.
void appendI32(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// 17 bytes are the record type byte plus four 32-bit fields, 1 + 4 * 4. A change to the header in
// kSmallRecord carries over to the streams built on this.
std::vector<uint8_t> header() {
    return {kSmallRecord.begin(), kSmallRecord.begin() + 17};
}

}  // namespace

TEST(Nrbf_Format, WriterLaysOutTheHandDerivedBytes) {
    EXPECT_EQ(writeSmallRecord(), kSmallRecord);
}

TEST(Nrbf_Format, ReaderAcceptsTheHandDerivedBytes) {
    NrbfDocument doc;
    std::string error;
    ASSERT_TRUE(NrbfReader::Parse(kSmallRecord, doc, error)) << error;
    const NrbfObject* root = doc.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->className, "T");
    const NrbfValue* s = root->Member("s");
    // The string was written inline in the class, yet the member holds a reference to object 3, so
    // its text has to be fetched through the document.
    ASSERT_TRUE(s && s->kind == NrbfValue::Kind::Reference);
    EXPECT_EQ(doc.Find(s->ref)->text, "ab");
    EXPECT_EQ(root->Member("i")->integer, 7);
    const NrbfObject* a = doc.Find(root->Member("a")->ref);
    ASSERT_TRUE(a && a->primitiveElements);
    ASSERT_EQ(a->values.size(), 2u);
    EXPECT_EQ(a->values[1].integer, 2);
    EXPECT_EQ(root->Member("missing"), nullptr);
}

TEST(Nrbf_Format, LongStringLengthUsesSevenBitGroups) {
    const std::string text(200, 'x');
    NrbfWriter w;
    w.ObjectString(3, text);
    const auto& b = w.Bytes();
    // One record type byte, four id bytes, two length bytes and the 200 characters. A length up to
    // 127 would fit in a single byte, so 200 is enough to force the second.
    ASSERT_EQ(b.size(), 1 + 4 + 2 + 200u);
    EXPECT_EQ(b[5], 0xC8);  // 200 = 0b1'1001000: low group with the continuation bit
    EXPECT_EQ(b[6], 0x01);

    std::vector<uint8_t> stream = header();
    stream.insert(stream.end(), {0x06, 0x01, 0x00, 0x00, 0x00});  // string object as the root
    // Skips the first five bytes of the writer's output, the record type and id 3, and keeps the
    // length prefix and text. The bytes inserted just above replace them with id 1, which the
    // header expects for the root.
    stream.insert(stream.end(), b.begin() + 5, b.end());
    stream.push_back(0x0B);
    NrbfDocument doc;
    std::string error;
    ASSERT_TRUE(NrbfReader::Parse(stream, doc, error)) << error;
    EXPECT_EQ(doc.Root()->text, text);
}

TEST(Nrbf_Format, ReaderTakesOtherRecordKinds) {
    // Root object array holding a null run, a boxed primitive, a string and a class that reuses
    // the metadata of an earlier class through ClassWithId.
    std::vector<uint8_t> s = header();
    // The six slots are filled by five records: the null run takes slots 0 and 1, then the double,
    // the string, and the two classes take slots 2 to 5.
    s.insert(s.end(), {0x10, 0x01, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00});  // 6 objects
    s.insert(s.end(), {0x0D, 0x02});                                            // 2 nulls
    s.insert(s.end(), {0x08, 0x06});                                            // boxed Double
    // The low half of the double goes first. The high half 0x40090000 has exponent 2^1 and
    // fraction 0.5625, which gives 2 * 1.5625 = 3.125.
    appendI32(s, 0);
    appendI32(s, 0x40090000);  // 3.125
    s.insert(s.end(), {0x06, 0x05, 0x00, 0x00, 0x00, 0x01, 'z'});
    // SystemClassWithMembersAndTypes id 6 "P" { Int32 v = 9 }
    s.insert(s.end(), {0x04, 0x06, 0x00, 0x00, 0x00, 0x01, 'P', 0x01, 0x00, 0x00, 0x00, 0x01, 'v', 0x00, 0x08,
                       0x09, 0x00, 0x00, 0x00});
    // ClassWithId id 7 using metadata 6 { v = 10 }
    s.insert(s.end(), {0x01, 0x07, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00});
    s.push_back(0x0B);
    NrbfDocument doc;
    std::string error;
    ASSERT_TRUE(NrbfReader::Parse(s, doc, error)) << error;
    const NrbfObject* root = doc.Root();
    ASSERT_EQ(root->values.size(), 6u);
    EXPECT_EQ(root->values[0].kind, NrbfValue::Kind::Null);
    EXPECT_EQ(root->values[1].kind, NrbfValue::Kind::Null);
    EXPECT_DOUBLE_EQ(root->values[2].real, 3.125);
    EXPECT_EQ(doc.Find(root->values[3].ref)->text, "z");
    EXPECT_EQ(doc.Find(root->values[4].ref)->Member("v")->integer, 9);
    // The record for object 7 carries neither a member name nor a type, so finding "v" here shows
    // that both were taken from object 6.
    EXPECT_EQ(doc.Find(root->values[5].ref)->Member("v")->integer, 10);
}

TEST(Nrbf_Format, ReaderRejectsMalformedStreamsWithAReason) {
    auto withBody = [](std::initializer_list<uint8_t> body) {
        std::vector<uint8_t> s = header();
        for (uint8_t b : body) s.push_back(b);
        return s;
    };
    // Each level has its own id, so the nesting is not mixed up with a repeated id.
    std::vector<uint8_t> deep = header();
    for (int i = 0; i < 5000; ++i) {
        // ClassWithMembers "C" { one untyped member }, nesting the next one inline
        deep.insert(deep.end(), {0x03});
        appendI32(deep, i + 1);
        deep.insert(deep.end(), {0x01, 'C', 0x01, 0x00, 0x00, 0x00, 0x01, 'm', 0x02, 0x00, 0x00, 0x00});
    }
    std::vector<uint8_t> badVersion = kSmallRecord;
    // Byte 9 is the low byte of MajorVersion, after the type byte, RootId and HeaderId.
    badVersion[9] = 2;
    std::vector<uint8_t> duplicateId = kSmallRecord;
    // The array record is 18 bytes long (type 1, id 4, length 4, element type 1, elements 8) and
    // one MessageEnd byte follows. It starts 19 bytes from the end, which puts the low byte of its
    // id at 18.
    duplicateId[kSmallRecord.size() - 18] = 0x01;  // array id 4 -> 1, the class's id

    // The huge counts are 0x7FFFFFFF, or 2147483647, with almost no data behind them, so a count
    // has to be checked before it is used to reserve memory. In "huge array of nulls" the run
    // matches the array length exactly, so the mismatch check used for a run of 3 in an array of 2
    // cannot catch it; the size itself must be refused. "missing root" is well formed but holds
    // only object 5 while the header names 1.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"no header", {0x0B}},
        {"no message end", header()},
        {"unsupported version", badVersion},
        {"string longer than the data", withBody({0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'})},
        {"string length over 31 bits", withBody({0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"huge primitive array", withBody({0x0F, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x08, 0, 0, 0, 0})},
        {"huge member count", withBody({0x05, 0x01, 0, 0, 0, 0x01, 'T', 0xFF, 0xFF, 0xFF, 0x7F})},
        {"negative array length", withBody({0x11, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"null run past the array", withBody({0x10, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x0D, 0x03, 0x0B})},
        {"huge array of nulls",
         withBody({0x10, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x0E, 0xFF, 0xFF, 0xFF, 0x7F, 0x0B})},
        {"null run outside an array", withBody({0x03, 0x01, 0,   0,    0, 0x01, 'T', 0x01, 0,    0,
                                                0,    0x01, 'm', 0x02, 0, 0,    0,   0x0D, 0x01, 0x0B})},
        {"unknown record", withBody({0x63})},
        {"method call", withBody({0x15, 0, 0, 0, 0})},
        {"bad primitive type", withBody({0x0F, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x04, 0x0B})},
        {"unknown class metadata", withBody({0x01, 0x01, 0, 0, 0, 0x09, 0, 0, 0, 0x0B})},
        {"object id used twice", duplicateId},
        {"missing root", withBody({0x06, 0x05, 0, 0, 0, 0x00, 0x0B})},
        {"nesting too deep", deep},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(parses(c.bytes, &why)) << c.name;
        // A refusal without a message would leave a caller nothing to report, so the text is
        // checked for presence but its wording is left free.
        EXPECT_FALSE(why.empty()) << c.name;
    }
}
