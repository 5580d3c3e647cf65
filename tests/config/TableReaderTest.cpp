/*
 * Pins the binary table format from single values up to the file header. The Sample record has a
 * field for each encoding, and ReadSample decodes a hand-written body into it, so the expected
 * bytes do not depend on TableWriter. Other tests write with TableWriter and read back, to show
 * that both sides agree. A body is a run of tags, each followed by its value, and damaged input
 * either raises a TableReadError, caught by ErrorOf, or yields a HeaderResult from CheckHeader.
 * CheckHeader has to run before the body of a complete file is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "config/CardRewardType.h"
#include "config/GlobalsVector3.h"
#include "config/ItemInfo.h"
#include "config/KeyInt_ValueInt.h"
#include "config/KeyInt_ValueString.h"
#include "config/TableDigest.h"
#include "config/TableReader.h"
#include "config/TableSchema.h"
#include "config/TableWriter.h"

using namespace VekConfig;

namespace {

using Bytes = std::vector<uint8_t>;

// Runs the read and returns the message of its TableReadError, or "no error" if it finishes. Other
// exceptions are let through and fail the test.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const TableReadError& e) {
        return e.what();
    }
    return "no error";
}

struct Inner {
    int32_t a = 0;
    int32_t b = 0;
    bool operator==(const Inner&) const = default;
    static constexpr auto Fields() {
        return std::tuple{Field<0x10000, &Inner::a>{"a"}, Field<0x10001, &Inner::b>{"b"}};
    }
};

// One field of every encoding.
struct Sample {
    // Several defaults differ from zero so that a test can tell a field that was left alone from
    // one that was read as zero or reset.
    int32_t number = 7;
    std::string text = "default";
    std::vector<int32_t> list;
    Inner inner{1, 2};
    CardRewardType kind = CardRewardType::Cup;
    int64_t big = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    float real = 0;
    bool flag = false;
    std::vector<Inner> inners;
    bool operator==(const Sample&) const = default;
    // The upper 16 bits of a tag give the encoding and the lower 16 the field's number: 0x60001 is
    // a string in field 1, 0x9000a a struct in field 10. A list carries the tag of its element
    // type, so list has the int32 encoding and inners the struct encoding.
    static constexpr auto Fields() {
        return std::tuple{
            Field<0x10000, &Sample::number>{"number"}, Field<0x60001, &Sample::text>{"text"},
            Field<0x10002, &Sample::list>{"list"},     Field<0x90003, &Sample::inner>{"inner"},
            Field<0x80004, &Sample::kind>{"kind"},     Field<0x20005, &Sample::big>{"big"},
            Field<0x30006, &Sample::u32>{"u32"},       Field<0x40007, &Sample::u64>{"u64"},
            Field<0x50008, &Sample::real>{"real"},     Field<0x70009, &Sample::flag>{"flag"},
            Field<0x9000a, &Sample::inners>{"inners"},
        };
    }
};

// Expects a bare body without the file header, so it never calls CheckHeader. Fields absent from
// the body keep the defaults of Sample.
Sample ReadSample(const Bytes& body) {
    Sample s;
    TableReader reader(body);
    ReadRecord(s, reader);
    return s;
}

Bytes File(const Bytes& body, std::string_view buildId = "build") {
    return TableWriter::MakeFile(body, buildId);
}

}  // namespace

TEST(TableReader, ScalarsAreLittleEndianAndRoundTrip) {
    TableWriter w;
    w.WriteInt32(-2);
    w.WriteInt64(std::numeric_limits<int64_t>::min());
    w.WriteUInt32(0xA1B2C3D4u);
    w.WriteUInt64(std::numeric_limits<uint64_t>::max());
    w.WriteFloat(1.5f);
    w.WriteBool(true);
    w.WriteString("Coin");
    w.WriteBytes(Bytes{0, 255});
    const Bytes& d = w.Data();
    // Plain values are written back to back without tags or padding: the int32 takes bytes 0 to 3,
    // the int64 4 to 11, the uint32 12 to 15, the uint64 16 to 23 and the float 24 to 27. 1.5f is
    // 0x3fc00000, stored lowest byte first.
    EXPECT_EQ(Bytes(d.begin(), d.begin() + 4), (Bytes{0xfe, 0xff, 0xff, 0xff}));
    EXPECT_EQ(Bytes(d.begin() + 12, d.begin() + 16), (Bytes{0xd4, 0xc3, 0xb2, 0xa1}));
    EXPECT_EQ(Bytes(d.begin() + 24, d.begin() + 28), (Bytes{0x00, 0x00, 0xc0, 0x3f}));

    // The values carry no type of their own, so they must be read in the order in which they were
    // written. The closing ReadTag shows that nothing is left over.
    TableReader r(d);
    EXPECT_EQ(r.ReadInt32(), -2);
    EXPECT_EQ(r.ReadInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(r.ReadUInt32(), 0xA1B2C3D4u);
    EXPECT_EQ(r.ReadUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(r.ReadFloat(), 1.5f);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadString(), "Coin");
    EXPECT_EQ(r.ReadBytes(), (Bytes{0, 255}));
    EXPECT_EQ(r.ReadTag(), kEndOfRecord);
}

TEST(TableReader, AnyNonZeroByteIsTrue) {
    const Bytes d{0, 1, 0x80};
    TableReader r(d);
    EXPECT_FALSE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
}

TEST(TableReader, EveryRecordFieldRoundTripsThroughWriter) {
    Sample s;
    s.number = std::numeric_limits<int32_t>::min();
    s.text = "Ciarán 田中";
    s.list = {3, 1, 2};
    s.inner = {-5, 6};
    // 42 has no enumerator and must still come back as 42. The empty element in the middle of
    // inners must keep its place, and not be dropped for holding just defaults.
    s.kind = static_cast<CardRewardType>(42);
    s.big = -1;
    s.u32 = 4000000000u;
    s.u64 = 1ull << 63;
    s.real = -0.25f;
    s.flag = true;
    s.inners = {{1, 1}, {}, {2, 3}};
    TableWriter w;
    WriteRecord(s, w);
    EXPECT_EQ(ReadSample(w.Data()), s);
}

TEST(TableReader, HeaderResults) {
    const Bytes body{0x00, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00};
    const Bytes good = File(body, "id-1");
    struct Case {
        const char* what;
        Bytes file;
        // nullopt leaves the build id unchecked, for readers that accept a file of any build.
        std::optional<std::string_view> expected;
        HeaderResult result;
    };
    // Works on a copy, so that each damaged file differs from the good one in a single byte.
    auto patched = [&](size_t at, uint8_t value) {
        Bytes f = good;
        f[at] = value;
        return f;
    };
    // Both files stop early, which shows that the tag and the version are judged as soon as they
    // are read, before the rest of the header is needed.
    TableWriter badTag;
    badTag.WriteString("TX");
    badTag.WriteInt32(4);
    TableWriter badVersion;
    badVersion.WriteString("TT");
    badVersion.WriteInt32(3);
    // The digest text sits directly before the body, so good.size() - body.size() - 1 is its last
    // character; 'x' is not a hex digit and cannot match by chance. The file tag takes 6 bytes
    // (length 4, text 2) and the version the next 4, so a cut after 8 bytes falls inside the
    // version.
    const std::vector<Case> cases = {
        {"accepted", good, std::nullopt, HeaderResult::Accepted},
        {"accepted, build id matches", good, "id-1", HeaderResult::Accepted},
        {"build id differs", good, "id-2", HeaderResult::BuildIdMismatch},
        {"file tag", badTag.Data(), std::nullopt, HeaderResult::BadFileTag},
        {"version", badVersion.Data(), std::nullopt, HeaderResult::BadVersion},
        {"one body byte changed", patched(good.size() - 1, 0x06), std::nullopt, HeaderResult::DigestMismatch},
        {"digest text changed", patched(good.size() - body.size() - 1, 'x'), std::nullopt,
         HeaderResult::DigestMismatch},
        {"empty file", {}, std::nullopt, HeaderResult::BadFileTag},
        {"cut inside the version", Bytes(good.begin(), good.begin() + 8), std::nullopt,
         HeaderResult::BadVersion},
        {"cut inside the digest", Bytes(good.begin(), good.begin() + 30), std::nullopt,
         HeaderResult::DigestMismatch},
    };
    for (const Case& c : cases) {
        TableReader r(c.file);
        EXPECT_EQ(r.CheckHeader(c.expected), c.result) << c.what;
    }
}

TEST(TableReader, AcceptedHeaderLeavesPositionAtTheBody) {
    const Bytes body{0x00, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00};
    const Bytes file = File(body);
    TableReader r(file);
    ASSERT_EQ(r.CheckHeader(), HeaderResult::Accepted);
    // The position must be the first body byte, with the whole header consumed, or the tag read
    // next would be made up of header bytes.
    EXPECT_EQ(r.Position(), file.size() - body.size());
    EXPECT_EQ(r.ReadTag(), 0x10000);
    EXPECT_EQ(r.ReadInt32(), 5);
}

TEST(TableReader, EmptyBodyIsAcceptedWithTheDigestOfNothing) {
    const Bytes file = File({});
    TableReader r(file);
    EXPECT_EQ(r.CheckHeader(), HeaderResult::Accepted);
    EXPECT_EQ(r.ReadTag(), kEndOfRecord);
    // This is the well-known MD5 of empty input. An empty body is thus covered by a real digest,
    // not by a special case.
    EXPECT_EQ(Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(TableReader, ReadsPastTheBoundFail) {
    // In each case a length or a value reaches past what is left. The string claims 5 bytes and
    // has 2; 0xffffffff is a length of -1; the struct claims 9 and has 4. In the last case the
    // bytes are there, but they lie beyond the end of the inner record, which is the bound that
    // counts.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"int32 of 3 bytes", {0x00, 0x00, 0x01, 0x00, 1, 2, 3}},
        {"string longer than the rest", {0x01, 0x00, 0x06, 0x00, 5, 0, 0, 0, 'a', 'b'}},
        {"string of negative length", {0x01, 0x00, 0x06, 0x00, 0xff, 0xff, 0xff, 0xff}},
        {"bool with no byte", {0x09, 0x00, 0x07, 0x00}},
        {"struct longer than the rest", {0x03, 0x00, 0x09, 0x00, 9, 0, 0, 0, 0, 0, 1, 0}},
        // The inner record claims 6 bytes; its int32 value would need 8.
        {"value crossing its struct", {0x03, 0x00, 0x09, 0x00, 6, 0, 0, 0, 0, 0, 1, 0, 7, 0, 0, 0}},
    };
    for (const auto& [what, body] : cases)
        EXPECT_EQ(ErrorOf([&] { ReadSample(body); }), "Out of struct bound") << what;
}

TEST(TableReader, ReadTagAtTheEndReturnsMinusOneWithoutMoving) {
    const Bytes d{1, 2, 3};
    TableReader r(d);
    // Fewer than four bytes cannot hold a tag, so the reader treats them as the end of the record
    // and leaves them unread.
    EXPECT_EQ(r.ReadTag(), kEndOfRecord);
    EXPECT_EQ(r.Position(), 0u);
}

TEST(TableReader, StructsShareThePositionAndKeepDefaults) {
    // inner of length 0, then number = 9 after it: the parent continues behind the struct.
    const Bytes body{0x03, 0x00, 0x09, 0x00, 0, 0, 0, 0, 0x00, 0x00, 0x01, 0x00, 9, 0, 0, 0};
    const Sample s = ReadSample(body);
    // The inner struct is replaced by a fresh Inner, not merged into the default {1, 2} of Sample:
    // with no fields present it becomes {0, 0}. The string, whose tag is absent, keeps "default".
    EXPECT_EQ(s.inner, Inner{});
    EXPECT_EQ(s.number, 9);
    EXPECT_EQ(s.text, "default");

    // An inner record filled exactly to its length ends there.
    const Bytes exact{0x03, 0x00, 0x09, 0x00, 8,    0,    0,    0,    0x01, 0x00, 0x01, 0x00,
                      4,    0,    0,    0,    0x00, 0x00, 0x01, 0x00, 5,    0,    0,    0};
    const Sample t = ReadSample(exact);
    // The 8 bytes hold just b = 4, so a is 0. The next tag, 0x10000, is also the tag of a inside
    // Inner, but it lies behind the struct and therefore sets number.
    EXPECT_EQ(t.inner, (Inner{0, 4}));
    EXPECT_EQ(t.number, 5);
}

TEST(TableReader, RepeatedScalarKeepsTheLastAndRepeatedListAppends) {
    const Bytes body{0x00, 0x00, 0x01, 0x00, 1,    0,    0,    0,    0x02, 0x00, 0x01, 0x00, 30,   0,
                     0,    0,    0x00, 0x00, 0x01, 0x00, 2,    0,    0,    0,    0x02, 0x00, 0x01, 0x00,
                     10,   0,    0,    0,    0x02, 0x00, 0x01, 0x00, 20,   0,    0,    0};
    // The body reads number = 1, list 30, number = 2, list 10, list 20. Each list element has its
    // own tag, so elements need not be adjacent and are appended in the order they appear.
    const Sample s = ReadSample(body);
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.list, (std::vector<int32_t>{30, 10, 20}));
}

TEST(TableReader, UnknownTagIsPassedOverWithoutReadingItsValue) {
    // Tag 0x10063 is not in the schema: the next four bytes are taken as the next tag.
    const Bytes body{0x63, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 3, 0, 0, 0};
    // An unknown tag does not tell the reader how many bytes to skip. This body has no value
    // behind it, so 0x10000 follows at once and sets number to 3.
    EXPECT_EQ(ReadSample(body).number, 3);
}

TEST(TableReader, EnumWithoutEnumeratorKeepsItsNumber) {
    const Bytes body{0x04, 0x00, 0x08, 0x00, 9, 0, 0, 0};
    const Sample s = ReadSample(body);
    EXPECT_EQ(static_cast<int32_t>(s.kind), 9);
    EXPECT_EQ(EnumToString(s.kind), "9");
    EXPECT_EQ(EnumToString(CardRewardType::Fragment), "Fragment");
}

TEST(TableReader, InvalidUtf8DecodesWithReplacementCharacters) {
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string r = "\xEF\xBF\xBD";
    // A sequence that starts correctly but breaks off gives one replacement, as E2 82 does. Bytes
    // that cannot begin or continue a valid sequence give one each: two for the overlong C0 AF,
    // three for the surrogate ED A0 80, four for F4 90 80 80, which lies above U+10FFFF. In E2 82
    // 41 the "A" must survive. The literal "a\xFF" "b" is split because the b would otherwise be
    // taken as part of the hex escape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"},
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\xC3", r},
        {"\xE2\x82", r},
        {"\xC0\xAF", r + r},
        {"\xED\xA0\x80", r + r + r},
        {"\xF4\x90\x80\x80", r + r + r + r},
        {"\xE2\x82\x41", r + "A"},
    };
    for (const auto& [in, expected] : cases) {
        TableWriter w;
        w.WriteString(in);
        TableReader reader(w.Data());
        EXPECT_EQ(reader.ReadString(), expected);
    }
}

TEST(TableReader, StructuresWithoutTablesHaveReaders) {
    // Takes each record type in turn; stripping const and the reference gives a new record of the
    // same type that can be filled.
    auto roundTrip = [](const auto& record) {
        TableWriter w;
        WriteRecord(record, w);
        std::remove_cvref_t<decltype(record)> read;
        TableReader r(w.Data());
        ReadRecord(read, r);
        return read == record;
    };
    EXPECT_TRUE(roundTrip(KeyInt_ValueString{3, "three"}));
    EXPECT_TRUE(roundTrip(KeyInt_ValueInt{-4, 40}));
    EXPECT_TRUE(roundTrip(GlobalsVector3{1.5f, -2, 0.25f}));
    EXPECT_TRUE(roundTrip(VekConfig::ItemInfo{2, 500}));

    // GlobalsVector3's fields are the floats 0x50000..0x50002.
    const std::vector<uint8_t> body{0x02, 0x00, 0x05, 0x00, 0x00, 0x00, 0x80, 0x3f};
    // The body holds tag 0x50002 with 0x3f800000, which is 1.0f, so just the third field is set
    // and the first two stay 0.
    GlobalsVector3 v;
    TableReader r(body);
    ReadRecord(v, r);
    EXPECT_EQ(v, (GlobalsVector3{0, 0, 1.0f}));
}
