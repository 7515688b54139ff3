/*
 * Builds the request frames for both families. Each public builder calls Open to zero the frame
 * and write the shared header, writes its family's code and data, then calls Seal, which sums
 * bytes 0..529 and writes the checksum and trailer. Seal must come last, because the sum covers
 * every byte written before it. KV4410 requests put a code and a count or value at the family's
 * code offset. KV5820 data requests open a block (code, tag, length, flag, kind), and its
 * parameter requests put the code on both sides of two tags. Name frames copy the name first,
 * because the count they report is what PutName actually copied.
 */
#include "link/report_frame.h"

#include <algorithm>
#include <initializer_list>

#include "link/kv4410_protocol.h"
#include "link/kv5820_protocol.h"

namespace varnel {

namespace {

// Header and zero-filled body; the caller writes the body, then Seal().
void Open(ReportFrame& frame)
{
    // Zeroing first means nothing from an earlier frame survives in the body, checksum or trailer
    // bytes.
    frame.fill(0);
    std::copy(kRequestHeader.begin(), kRequestHeader.end(), frame.begin());
}

std::uint16_t Seal(ReportFrame& frame)
{
    // The sum covers only the bytes before the checksum position, so every body write must already
    // be done; the trailer at 532 lies outside it.
    const std::uint16_t sum = FrameChecksum(frame);
    frame[kFrameChecksumOffset] = static_cast<std::uint8_t>(sum & 0xFF);
    frame[kFrameChecksumOffset + 1] = static_cast<std::uint8_t>(sum >> 8);
    frame[kFrameTrailerOffset] = kFrameTrailer;
    return static_cast<std::uint16_t>(kFrameLength);
}

void Put(ReportFrame& frame, std::size_t offset, std::initializer_list<std::uint8_t> bytes)
{
    // There is no bounds check: offset plus the list's size must stay within the 577 bytes.
    std::copy(bytes.begin(), bytes.end(), frame.begin() + static_cast<std::ptrdiff_t>(offset));
}

void PutSettings(ReportFrame& frame, std::size_t offset, const SettingsSet& settings)
{
    std::copy(settings.begin(), settings.end(), frame.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Copies at most `limit` name bytes to `offset`, keeping a closing zero, and
// returns the count copied.
std::uint8_t PutName(ReportFrame& frame, std::size_t offset, std::span<const std::uint8_t> name, std::size_t limit)
{
    // A name longer than limit is cut to limit bytes and its last copied byte becomes zero. For
    // example, with limit 10 a 14-byte name copies 10 bytes and zeroes index offset+9, leaving
    // nine characters. A name that fits is copied whole, with the zero it already ends in.
    const std::size_t count = std::min(name.size(), limit);
    std::copy_n(name.begin(), count, frame.begin() + static_cast<std::ptrdiff_t>(offset));
    if (count < name.size()) {
        frame[offset + count - 1] = 0;
    }
    return static_cast<std::uint8_t>(count);
}

// A KV5820 data block's opening: code, tag, data length + 4, flag, kind.
void PutKv5820Block(ReportFrame& frame, std::uint8_t kind, std::size_t dataLength)
{
    using namespace kv5820;
    // This runs after the data is copied, so the length byte can use the count PutName returned.
    Put(frame, kCodeOffset,
        {kBlockCode, kBlockTag, static_cast<std::uint8_t>(dataLength + kBlockLengthExtra), kBlockFlag, kind});
}

}  // namespace

std::uint16_t FrameChecksum(std::span<const std::uint8_t, kFrameLength> frame)
{
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < kFrameChecksumOffset; ++i) {
        // The cast wraps the sum modulo 65536: a running sum of 65535 plus a byte 0x02 becomes 1.
        sum = static_cast<std::uint16_t>(sum + frame[i]);
    }
    return sum;
}

std::uint16_t BuildKv4410ParameterFrame(ReportFrame& frame, std::uint8_t code, std::uint8_t value)
{
    Open(frame);
    // A KV4410 parameter request is just the code followed by its value.
    Put(frame, kv4410::kCodeOffset, {code, value});
    return Seal(frame);
}

std::uint16_t BuildKv5820ParameterFrame(ReportFrame& frame, std::uint8_t code, std::uint8_t value)
{
    using namespace kv5820;
    Open(frame);
    // A KV5820 parameter request writes the code twice, before and after the two tags, then the
    // value.
    Put(frame, kCodeOffset, {code, kTag1, kTag2, code, value});
    return Seal(frame);
}

std::uint16_t BuildKv4410NameFrame(ReportFrame& frame, std::span<const std::uint8_t> name)
{
    using namespace kv4410;
    Open(frame);
    const std::uint8_t count = PutName(frame, kDataOffset, name, kNameFrameLimit);
    // The count byte is what PutName copied, terminator included, so a cut name reports exactly
    // the limit.
    Put(frame, kCodeOffset, {code::kName, count});
    return Seal(frame);
}

std::uint16_t BuildKv5820NameFrame(ReportFrame& frame, std::span<const std::uint8_t> name)
{
    using namespace kv5820;
    Open(frame);
    const std::uint8_t count = PutName(frame, kBlockDataOffset, name, kNameFrameLimit);
    PutKv5820Block(frame, kNameBlock, count);
    return Seal(frame);
}

std::uint16_t BuildKv4410ApplyFrame(ReportFrame& frame, const SettingsSet& settings)
{
    using namespace kv4410;
    Open(frame);
    Put(frame, kCodeOffset, {code::kSettingsSet, static_cast<std::uint8_t>(kSettingsSetSize)});
    PutSettings(frame, kDataOffset, settings);
    return Seal(frame);
}

std::uint16_t BuildKv5820ApplyFrame(ReportFrame& frame, const SettingsSet& settings)
{
    using namespace kv5820;
    Open(frame);
    // The block length byte for a settings set is 8 plus kBlockLengthExtra.
    PutKv5820Block(frame, kSettingsBlock, kSettingsSetSize);
    PutSettings(frame, kBlockDataOffset, settings);
    return Seal(frame);
}

}  // namespace varnel
