/*
 * Decodes a status reply from the reply area into the record of the family it belongs to.
 * DecodeStatusReply checks the two magic bytes, picks the family by the reply code and passes the
 * reply to DecodeFamilyReply with that family's layout table. Each layout maps status byte
 * positions to record fields through member pointers, so both families share one decoding loop.
 * The output format is decoded after that loop, because it needs the versionLow the loop has just
 * written, and the custom name is read last. A reply with wrong magic or an unknown code changes
 * neither record.
 */
#include "link/status_reply.h"

#include <algorithm>
#include <array>

#include "link/format_codes.h"
#include "link/kv4410_protocol.h"
#include "link/kv5820_protocol.h"

namespace varnel {

namespace {

using R = StatusReply;

// The status byte at `position` (0..10) of a reply.
std::uint8_t StatusByte(const ReplyArea& reply, std::size_t position)
{
    // Positions 0..10 map to bytes 19..29, well inside the 256-byte area, so no bounds check is
    // made here.
    return reply[R::kStatusOffset + position];
}

void TraceStatusBytes(const char* family, const ReplyArea& reply, const Trace& trace)
{
    // Each byte is widened to unsigned so that %x gets the unsigned int it expects.
    const auto b = [&](std::size_t i) { return static_cast<unsigned>(StatusByte(reply, i)); };
    trace("%s %x %x %x %x %x %x %x %x %x %x %x \n", family, b(0), b(1), b(2), b(3), b(4), b(5), b(6), b(7), b(8), b(9),
          b(10));
}

// After the '#' mark, the name replaces the record's, one character per byte,
// up to the next '#', `limit` characters, or the end of the area. A box
// answers every request, name writes included, with its name: appended, it
// would pile up.
void DecodeName(const ReplyArea& reply, std::size_t limit, std::u16string& name, const Trace& trace)
{
    // Without the mark at byte 30, the record keeps the name it already had.
    if (reply[R::kNameMarkOffset] != R::kNameMark) {
        return;
    }
    name.clear();
    // Reading stops at whichever limit comes first. For KV5820, nameLimit is the area size, and
    // this clamp keeps 31 + 256 from running past byte 255.
    const std::size_t end = std::min(reply.size(), R::kNameOffset + limit);
    for (std::size_t i = R::kNameOffset; i < end && reply[i] != R::kNameMark; ++i) {
        // Each byte is widened unchanged, the same mapping FromLatin1 uses.
        name.push_back(static_cast<char16_t>(reply[i]));
    }
    trace("char len is %d \n", static_cast<int>(name.size()));
}

// Where a family's status reply carries each field of its record.
template <typename Settings>
struct StatusField {
    // An index among the eleven status bytes (0..10), not an offset into the area; StatusByte adds
    // the offset.
    std::size_t position;
    // A member pointer to the record byte that this position fills.
    std::uint8_t Settings::*field;
};

// traceTag prefixes the traced bytes, family selects the output-format decoding, and nameLimit
// caps how many name bytes are read.
template <typename Settings, std::size_t FieldCount>
struct StatusLayout {
    const char* traceTag;
    Family family;
    std::array<StatusField<Settings>, FieldCount> fields;  // all but the output format
    std::size_t outputFormatPosition;                      // a device code, decoded
    std::size_t nameLimit;
};

constexpr StatusLayout<Kv4410Settings, 10> kKv4410Layout{
    "4410",
    Family::Kv4410,
    {{
        {kv4410::status_byte::kVersionHigh, &Kv4410Settings::versionHigh},
        {kv4410::status_byte::kVersionLow, &Kv4410Settings::versionLow},
        {kv4410::status_byte::kInputFormat, &Kv4410Settings::inputFormat},
        {kv4410::status_byte::kAudioDeEmbedding, &Kv4410Settings::audioDeEmbedding},
        {kv4410::status_byte::kAudioEmbedding, &Kv4410Settings::audioEmbedding},
        {kv4410::status_byte::kHdmiOutputType, &Kv4410Settings::hdmiOutputType},
        {kv4410::status_byte::kCvbsOutputType, &Kv4410Settings::cvbsOutputType},
        {kv4410::status_byte::kOverlaysEnable, &Kv4410Settings::overlaysEnable},
        {kv4410::status_byte::kVerticalMargin, &Kv4410Settings::verticalMargin},
        {kv4410::status_byte::kHorizontalMargin, &Kv4410Settings::horizontalMargin},
    }},
    kv4410::status_byte::kOutputFormat,
    kv4410::kReplyNameLimit,
};

// This table has the same ten-entry shape as the KV4410 one but maps to the KV5820 record's own
// fields, such as output source, mirror image and screen freeze.
constexpr StatusLayout<Kv5820Settings, 10> kKv5820Layout{
    "5820",
    Family::Kv5820,
    {{
        {kv5820::status_byte::kVersionHigh, &Kv5820Settings::versionHigh},
        {kv5820::status_byte::kVersionLow, &Kv5820Settings::versionLow},
        {kv5820::status_byte::kInputFormat, &Kv5820Settings::inputFormat},
        {kv5820::status_byte::kOutputSource, &Kv5820Settings::outputSource},
        {kv5820::status_byte::kAudioSource, &Kv5820Settings::audioSource},
        {kv5820::status_byte::kOverlaysEnable, &Kv5820Settings::overlaysEnable},
        {kv5820::status_byte::kVerticalMargin, &Kv5820Settings::verticalMargin},
        {kv5820::status_byte::kHorizontalMargin, &Kv5820Settings::horizontalMargin},
        {kv5820::status_byte::kMirrorImage, &Kv5820Settings::mirrorImage},
        {kv5820::status_byte::kScreenFreeze, &Kv5820Settings::screenFreeze},
    }},
    kv5820::status_byte::kOutputFormat,
    // A KV5820 name runs to the end of the reply area at most.
    kReplyAreaSize,
};

template <typename State, typename Layout>
void DecodeFamilyReply(const ReplyArea& reply, const Layout& layout, State& state, const Trace& trace)
{
    TraceStatusBytes(layout.traceTag, reply, trace);
    auto& status = state.status;
    // Each listed field is overwritten from this reply; fields not in the table keep their earlier
    // values.
    for (const auto& [position, field] : layout.fields) {
        status.*field = StatusByte(reply, position);
    }
    // This must follow the loop, because it reads the versionLow from this reply rather than the
    // previous one. It also passes in the record's current output format.
    status.outputFormat = DecodeOutputFormat(layout.family, StatusByte(reply, layout.outputFormatPosition),
                                             status.versionLow, status.outputFormat);
    trace("1\n");
    DecodeName(reply, layout.nameLimit, state.customName, trace);
}

}  // namespace

void DecodeStatusReply(const ReplyArea& reply, Kv4410State& kv4410, Kv5820State& kv5820, const Trace& trace)
{
    trace("recv data %x %x \n", static_cast<unsigned>(reply[1]), static_cast<unsigned>(reply[2]));
    // A reply without both magic bytes is dropped before any field is read.
    if (reply[1] != kFrameMagic1 || reply[2] != kFrameMagic2) {
        return;
    }
    trace("the cmd is 0x%02x\n", static_cast<unsigned>(reply[R::kCodeOffset]));
    switch (reply[R::kCodeOffset]) {
    case kv4410::kReplyCode: DecodeFamilyReply(reply, kKv4410Layout, kv4410, trace); break;
    case kv5820::kReplyCode: DecodeFamilyReply(reply, kKv5820Layout, kv5820, trace); break;
    // An unknown code leaves both records unchanged; only the traced code shows that it arrived.
    default: break;
    }
}

}  // namespace varnel
