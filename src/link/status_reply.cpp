#include "link/status_reply.h"

#include <algorithm>

#include "link/format_codes.h"
#include "link/report_frame.h"

namespace varnel {

namespace {

using R = StatusReply;

void TraceStatusBytes(const char* family, const ReplyArea& reply, const Trace& trace)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned>(reply[R::kStatusOffset + i]); };
    trace("%s %x %x %x %x %x %x %x %x %x %x %x \n", family, b(0), b(1), b(2), b(3), b(4), b(5), b(6), b(7), b(8), b(9),
          b(10));
}

// Appends the name bytes after the '#' mark, one character per byte, up to the
// next '#', `limit` characters, or the end of the area; returns the count.
std::size_t AppendName(const ReplyArea& reply, std::size_t limit, std::u16string& name)
{
    const std::size_t end = std::min(reply.size(), R::kNameOffset + limit);
    std::size_t i = R::kNameOffset;
    for (; i < end && reply[i] != R::kNameMark; ++i) {
        name.push_back(static_cast<char16_t>(reply[i]));
    }
    return i - R::kNameOffset;
}

void DecodeKv4410(const ReplyArea& reply, Kv4410Settings& status, std::u16string& name, const Trace& trace)
{
    status.versionHigh = reply[19];
    status.versionLow = reply[20];
    status.inputFormat = reply[21];
    status.outputFormat = DecodeOutputFormat(kFamilyKv4410, reply[22], reply[20], status.outputFormat);
    status.audioDeEmbedding = reply[23];
    status.audioEmbedding = reply[24];
    status.hdmiOutputType = reply[25];
    status.cvbsOutputType = reply[26];
    status.overlaysEnable = reply[27];
    status.verticalMargin = reply[28];
    status.horizontalMargin = reply[29];
    TraceStatusBytes("4410", reply, trace);
    trace("1\n");
    if (reply[R::kNameMarkOffset] == R::kNameMark) {
        // The reply's name replaces the record's. A box answers every request,
        // name writes included, with its name: appended, it would pile up.
        name.clear();
        const std::size_t count = AppendName(reply, R::kKv4410NameLimit, name);
        trace("char len is %d \n", static_cast<int>(count));
    }
}

void DecodeKv5820(const ReplyArea& reply, Kv5820Settings& status, std::u16string& name, const Trace& trace)
{
    TraceStatusBytes("5820", reply, trace);
    status.versionHigh = reply[19];
    status.versionLow = reply[20];
    status.outputFormat = DecodeOutputFormat(kFamilyKv5820, reply[21], reply[20], status.outputFormat);
    status.inputFormat = reply[22];
    status.outputSource = reply[23];
    status.audioSource = reply[24];
    status.overlaysEnable = reply[25];
    status.verticalMargin = reply[26];
    status.horizontalMargin = reply[27];
    status.mirrorImage = reply[28];
    status.screenFreeze = reply[29];
    trace("1\n");
    if (reply[R::kNameMarkOffset] == R::kNameMark) {
        name.clear();
        const std::size_t count = AppendName(reply, reply.size(), name);
        trace("char len is %d \n", static_cast<int>(count));
    }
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
    case R::kKv4410Code: DecodeKv4410(reply, kv4410.status, kv4410.customName, trace); break;
    case R::kKv5820Code: DecodeKv5820(reply, kv5820.status, kv5820.customName, trace); break;
    default: break;
    }
}

}  // namespace varnel
