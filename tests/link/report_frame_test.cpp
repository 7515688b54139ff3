/*
 * Pins the 577-byte report frames built for the KV4410 and KV5820 families. Each frame has a fixed
 * 17-byte header and a body from index 17 that depends on family and kind. A 16-bit little-endian
 * checksum over bytes 0 to 529 sits at 530 and 531, followed by 0xAE at 532 and zeros to the end.
 * AllBuilders lets the shared invariants run over every kind. The later tests check that leftover
 * buffer contents never show through, that the checksum wraps at 16 bits and that overlong names
 * are cut.
 */
#include "link/report_frame.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace varnel {
namespace {

std::vector<std::uint8_t> Bytes(const ReportFrame& frame, std::size_t from, std::size_t count)
{
    // Copies the count bytes starting at from.
    return {frame.begin() + static_cast<std::ptrdiff_t>(from),
            frame.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

std::uint16_t StoredChecksum(const ReportFrame& frame)
{
    // The checksum is stored low byte first.
    return static_cast<std::uint16_t>(frame[530] | (frame[531] << 8));
}

std::vector<std::uint8_t> NameBytes(const std::string& text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // The builders take the name with its zero terminator included.
    bytes.push_back(0);
    return bytes;
}

TEST(ReportFrame, StatusQueriesCarryThePinnedChecksums)
{
    ReportFrame frame{};
    // The header bytes sum to 0x1AC (428); adding the 0x50 command gives 0x1FC, stored as FC 01.
    EXPECT_EQ(BuildKv4410ParameterFrame(frame, 0x50, 0), 577);
    EXPECT_EQ(Bytes(frame, 17, 2), (std::vector<std::uint8_t>{0x50, 0x00}));
    EXPECT_EQ(frame[530], 0xFC);
    EXPECT_EQ(frame[531], 0x01);

    // 428 + 0x80 + 0xC9 + 0xF0 + 0x80 = 1125 = 0x465, stored as 65 04.
    EXPECT_EQ(BuildKv5820ParameterFrame(frame, 0x80, 0), 577);
    EXPECT_EQ(Bytes(frame, 17, 5), (std::vector<std::uint8_t>{0x80, 0xC9, 0xF0, 0x80, 0x00}));
    EXPECT_EQ(frame[530], 0x65);
    EXPECT_EQ(frame[531], 0x04);
}

TEST(ReportFrame, NameFramesForAbc)
{
    ReportFrame frame{};
    BuildKv4410NameFrame(frame, NameBytes("abc"));
    // The KV4410 name body is 0x5A, the name length with its terminator (4), then the bytes; 428 +
    // 0x5A + 4 + 'a' + 'b' + 'c' = 816 = 0x330.
    EXPECT_EQ(Bytes(frame, 17, 6), (std::vector<std::uint8_t>{0x5A, 4, 0x61, 0x62, 0x63, 0x00}));
    EXPECT_EQ(StoredChecksum(frame), 0x0330);

    BuildKv5820NameFrame(frame, NameBytes("abc"));
    EXPECT_EQ(Bytes(frame, 17, 9), (std::vector<std::uint8_t>{0x8A, 0xF9, 0x08, 0x09, 0x8A, 0x61, 0x62, 0x63, 0x00}));
    EXPECT_EQ(StoredChecksum(frame), 0x04F0);
}

TEST(ReportFrame, ApplyFramesCarryTheEightSettings)
{
    const SettingsSet settings{0x81, 2, 3, 1, 0, 2, 37, 100};
    ReportFrame frame{};
    BuildKv4410ApplyFrame(frame, settings);
    EXPECT_EQ(Bytes(frame, 17, 10), (std::vector<std::uint8_t>{0x5B, 0x08, 0x81, 2, 3, 1, 0, 2, 37, 100}));
    // The byte after the eight settings stays zero.
    EXPECT_EQ(frame[27], 0);

    BuildKv5820ApplyFrame(frame, settings);
    EXPECT_EQ(Bytes(frame, 17, 13),
              (std::vector<std::uint8_t>{0x8A, 0xF9, 0x0C, 0x09, 0x8B, 0x81, 2, 3, 1, 0, 2, 37, 100}));
    EXPECT_EQ(frame[30], 0);
}

// Every builder, so that the invariants below are checked for each kind.
const std::vector<std::pair<std::string, std::function<std::uint16_t(ReportFrame&)>>>& AllBuilders()
{
    // Built once; the KV4410 apply frame uses all 255s so that large bytes go into the checksum.
    static const std::vector<std::pair<std::string, std::function<std::uint16_t(ReportFrame&)>>> builders{
        {"kv4410 parameter", [](ReportFrame& f) { return BuildKv4410ParameterFrame(f, 0x58, 37); }},
        {"kv5820 parameter", [](ReportFrame& f) { return BuildKv5820ParameterFrame(f, 0x85, 100); }},
        {"kv4410 name", [](ReportFrame& f) { return BuildKv4410NameFrame(f, NameBytes("Studio A")); }},
        {"kv5820 name", [](ReportFrame& f) { return BuildKv5820NameFrame(f, NameBytes("Studio A")); }},
        {"kv4410 apply",
         [](ReportFrame& f) {
             return BuildKv4410ApplyFrame(f, {255, 255, 255, 255, 255, 255, 255, 255});
         }},
        {"kv5820 apply",
         [](ReportFrame& f) {
             return BuildKv5820ApplyFrame(f, {1, 2, 3, 4, 5, 6, 7, 8});
         }},
    };
    return builders;
}

TEST(ReportFrame, EveryKindHasTheConstantHeaderChecksumAndTrailer)
{
    const std::vector<std::uint8_t> header{0x00, 0xA5, 0x6C, 0x14, 0x02, 0x81, 0x01, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto& [kind, build] : AllBuilders()) {
        ReportFrame frame{};
        EXPECT_EQ(build(frame), 577) << kind;
        EXPECT_EQ(Bytes(frame, 0, 17), header) << kind;
        // Recomputed as a plain sum, so the stored bytes and FrameChecksum are both held to it.
        unsigned sum = 0;
        for (std::size_t i = 0; i < 530; ++i) {
            sum += frame[i];
        }
        EXPECT_EQ(StoredChecksum(frame), sum % 65536) << kind;
        EXPECT_EQ(FrameChecksum(frame), StoredChecksum(frame)) << kind;
        EXPECT_EQ(frame[532], 0xAE) << kind;
        EXPECT_EQ(Bytes(frame, 533, 44), std::vector<std::uint8_t>(44, 0)) << kind;
    }
}

TEST(ReportFrame, LeftoverBytesInTheBufferDoNotShowThrough)
{
    for (const auto& [kind, build] : AllBuilders()) {
        ReportFrame clean{};
        build(clean);
        ReportFrame dirty;
        // 0x5A everywhere, so every builder must write all 577 bytes, its zeros included.
        dirty.fill(0x5A);
        build(dirty);
        EXPECT_EQ(dirty, clean) << kind;
    }
}

TEST(ReportFrame, ChecksumWrapsAtSixteenBits)
{
    // 255 name bytes of 0xFF push the sum past 65535.
    std::vector<std::uint8_t> name(255, 0xFF);
    name.back() = 0;
    ReportFrame frame{};
    BuildKv4410NameFrame(frame, name);
    // 428 + 90 + 255 + 64770 = 65543, so the stored checksum must be 65543 & 0xFFFF = 7.
    const unsigned sum = 0x1AC + 0x5A + 255 + 254 * 0xFF;
    ASSERT_GT(sum, 0xFFFFu);
    EXPECT_EQ(StoredChecksum(frame), sum & 0xFFFF);
}

TEST(ReportFrame, OverlongNamesAreCutAndStayTerminatedInsideTheBody)
{
    // 600 'x' plus a terminator, far more than either body can hold.
    const std::vector<std::uint8_t> name = NameBytes(std::string(600, 'x'));

    ReportFrame frame{};
    BuildKv4410NameFrame(frame, name);
    // KV4410 keeps 255 bytes, 254 'x' from 19 and a terminator at 273, with zeros up to the
    // checksum.
    EXPECT_EQ(frame[18], 255);
    EXPECT_EQ(frame[19 + 253], 'x');
    EXPECT_EQ(frame[19 + 254], 0);
    EXPECT_EQ(Bytes(frame, 19 + 255, 530 - (19 + 255)), std::vector<std::uint8_t>(530 - (19 + 255), 0));
    EXPECT_EQ(frame[532], 0xAE);

    BuildKv5820NameFrame(frame, name);
    // KV5820 keeps 251 bytes from 22, 250 'x' and the terminator at 272, while its length byte at
    // 19 still says 255.
    EXPECT_EQ(frame[19], 255);
    EXPECT_EQ(frame[22 + 249], 'x');
    EXPECT_EQ(frame[22 + 250], 0);
    EXPECT_EQ(Bytes(frame, 22 + 251, 530 - (22 + 251)), std::vector<std::uint8_t>(530 - (22 + 251), 0));
}

}  // namespace
}  // namespace varnel
