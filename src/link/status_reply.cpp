#include "link/status_reply.h"

#include <algorithm>

#include "link/format_codes.h"
#include "link/kv4410_protocol.h"
#include "link/kv5820_protocol.h"

namespace varnel {

namespace {

using R = StatusReply;

// The status byte at `position` (0..10) of a reply.
std::uint8_t StatusByte(const ReplyArea& reply, std::size_t position)
{
    return reply[R::kStatusOffset + position];
}

void TraceStatusBytes(const char* family, const ReplyArea& reply, const Trace& trace)
{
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
    if (reply[R::kNameMarkOffset] != R::kNameMark) {
        return;
    }
    name.clear();
    const std::size_t end = std::min(reply.size(), R::kNameOffset + limit);
    for (std::size_t i = R::kNameOffset; i < end && reply[i] != R::kNameMark; ++i) {
        name.push_back(static_cast<char16_t>(reply[i]));
    }
    trace("char len is %d \n", static_cast<int>(name.size()));
}

void DecodeKv4410(const ReplyArea& reply, Kv4410State& state, const Trace& trace)
{
    using namespace kv4410::status_byte;
    Kv4410Settings& status = state.status;
    const auto byte = [&](std::size_t position) { return StatusByte(reply, position); };
    status.versionHigh = byte(kVersionHigh);
    status.versionLow = byte(kVersionLow);
    status.inputFormat = byte(kInputFormat);
    status.outputFormat =
        DecodeOutputFormat(Family::Kv4410, byte(kOutputFormat), status.versionLow, status.outputFormat);
    status.audioDeEmbedding = byte(kAudioDeEmbedding);
    status.audioEmbedding = byte(kAudioEmbedding);
    status.hdmiOutputType = byte(kHdmiOutputType);
    status.cvbsOutputType = byte(kCvbsOutputType);
    status.overlaysEnable = byte(kOverlaysEnable);
    status.verticalMargin = byte(kVerticalMargin);
    status.horizontalMargin = byte(kHorizontalMargin);
    TraceStatusBytes("4410", reply, trace);
    trace("1\n");
    DecodeName(reply, kv4410::kReplyNameLimit, state.customName, trace);
}

void DecodeKv5820(const ReplyArea& reply, Kv5820State& state, const Trace& trace)
{
    using namespace kv5820::status_byte;
    Kv5820Settings& status = state.status;
    const auto byte = [&](std::size_t position) { return StatusByte(reply, position); };
    TraceStatusBytes("5820", reply, trace);
    status.versionHigh = byte(kVersionHigh);
    status.versionLow = byte(kVersionLow);
    status.outputFormat =
        DecodeOutputFormat(Family::Kv5820, byte(kOutputFormat), status.versionLow, status.outputFormat);
    status.inputFormat = byte(kInputFormat);
    status.outputSource = byte(kOutputSource);
    status.audioSource = byte(kAudioSource);
    status.overlaysEnable = byte(kOverlaysEnable);
    status.verticalMargin = byte(kVerticalMargin);
    status.horizontalMargin = byte(kHorizontalMargin);
    status.mirrorImage = byte(kMirrorImage);
    status.screenFreeze = byte(kScreenFreeze);
    trace("1\n");
    // A KV5820 name runs to the end of the reply area at most.
    DecodeName(reply, reply.size(), state.customName, trace);
}

}  // namespace

void DecodeStatusReply(const ReplyArea& reply, Kv4410State& kv4410, Kv5820State& kv5820, const Trace& trace)
{
    trace("recv data %x %x \n", static_cast<unsigned>(reply[1]), static_cast<unsigned>(reply[2]));
    if (reply[1] != kFrameMagic1 || reply[2] != kFrameMagic2) {
        return;
    }
    trace("the cmd is 0x%02x\n", static_cast<unsigned>(reply[R::kCodeOffset]));
    switch (reply[R::kCodeOffset]) {
    case kv4410::kReplyCode: DecodeKv4410(reply, kv4410, trace); break;
    case kv5820::kReplyCode: DecodeKv5820(reply, kv5820, trace); break;
    default: break;
    }
}

}  // namespace varnel
