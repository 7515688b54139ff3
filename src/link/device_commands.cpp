/*
 * Builds each command's frame with the family's protocol helpers, writes it to the selected box,
 * reads one reply and sorts the outcome into an ExchangeResult. Every public command ends in
 * Exchange, which checks in turn the handle, the write, the read, the reply's magic bytes and
 * status code, and last whether the status bytes echo what was written. Set and apply commands
 * derive those expected bytes from the status positions of their code or settings set. Name
 * commands pass none, so any status reply counts as Answered. Queries clear the family's status
 * block before asking, and in Auto Apply copy status into pending afterwards.
 */
#include "link/device_commands.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "link/apply_mode.h"
#include "link/format_codes.h"
#include "link/hid_transport.h"
#include "link/report_frame.h"
#include "link/text_codec.h"

namespace varnel {

namespace {

// Valid indices run from 1 to kDeviceTableSize. Selected index 0, or anything above the table,
// yields None instead of reading an entry that is not there.
DeviceHandle SelectedHandle(const DeviceLink& link)
{
    const int index = link.table.selectedIndex;
    if (index < 1 || index > kDeviceTableSize) {
        return DeviceHandle::None;
    }
    return link.table.Entry(index).handle;
}

// A reply must carry both magic bytes at positions 1 and 2 and the family's reply code. A reply
// that fails any of the three checks counts as OtherReply.
bool HoldsStatusReply(const ReplyArea& reply, std::uint8_t code)
{
    return reply[1] == kFrameMagic1 && reply[2] == kFrameMagic2 && reply[StatusReply::kCodeOffset] == code;
}

// A status byte a write expects its reply to show.
struct ExpectedByte {
    std::size_t position;  // among the eleven status bytes
    std::uint8_t value;
};

// An empty list always passes. This is how commands with nothing to check end as Answered.
bool ShowsExpected(const ReplyArea& reply, std::span<const ExpectedByte> expected)
{
    return std::all_of(expected.begin(), expected.end(), [&](const ExpectedByte& byte) {
        return reply[StatusReply::kStatusOffset + byte.position] == byte.value;
    });
}

// The common tail of every command, after its frame is built. A box answers
// every request with its status, so a write whose values the reply does not
// show was ignored.
ExchangeResult Exchange(DeviceLink& link, const ReportFrame& frame, std::uint16_t length, std::uint8_t statusCode,
                        std::span<const ExpectedByte> expected = {})
{
    const DeviceHandle handle = SelectedHandle(link);
    if (handle == DeviceHandle::None) {
        link.trace("the handle is null\n");
        return ExchangeResult::NoHandle;
    }
    const int sent = WriteReport(link, frame, handle, length);
    link.trace("send ret = %d \n", sent);
    // Only a timed-out write maps to SendFailed; any other failure code is taken as the device
    // having gone.
    if (sent != kTransferOk) {
        return sent == kTransferTimedOut ? ExchangeResult::SendFailed : ExchangeResult::DeviceGone;
    }
    const int received = ReadReply(link, handle);
    link.trace("recv ret = %d \n", received);
    // The same split applies to the read: a timeout gives NoReply, any other failure gives
    // DeviceGone.
    if (received != kTransferOk) {
        return received == kTransferTimedOut ? ExchangeResult::NoReply : ExchangeResult::DeviceGone;
    }
    // This is checked before the expected bytes, so a foreign reply is OtherReply even if its
    // bytes happened to match.
    if (!HoldsStatusReply(link.reply, statusCode)) {
        return ExchangeResult::OtherReply;
    }
    return ShowsExpected(link.reply, expected) ? ExchangeResult::Answered : ExchangeResult::Ignored;
}

// What the reply to a single parameter shows when the box took it.
std::vector<ExpectedByte> ExpectedParameter(std::optional<std::size_t> position, std::uint8_t value)
{
    // A code with no status position expects nothing, so its reply always ends as Answered.
    if (!position) {
        return {};
    }
    return {{*position, value}};
}

// What the reply to a settings set shows when the box took it.
std::vector<ExpectedByte> ExpectedSet(const SettingsSet& settings,
                                      const std::array<std::size_t, kSettingsSetSize>& positions)
{
    // Pairs settings[i] with positions[i], so both arrays must list the set in the same order.
    // Entry 0 is the encoded output format, so the reply must show the device code rather than the
    // page's value.
    std::vector<ExpectedByte> expected;
    for (std::size_t i = 0; i < kSettingsSetSize; ++i) {
        expected.push_back({positions[i], settings[i]});
    }
    return expected;
}

// The name in the ANSI code page with its terminating zero, cut to fit the
// 128-byte name area.
std::vector<std::uint8_t> NameBytes(const std::u16string& name)
{
    // A 200-character name gives 200 bytes, is cut to 127, and the zero makes 128, exactly
    // kNameAreaSize. A 5-character name gives 6 bytes.
    std::vector<std::uint8_t> bytes = ToLatin1(name);
    bytes.resize(std::min(bytes.size(), kNameAreaSize - 1));
    bytes.push_back(0);
    return bytes;
}

// The fields a family's settings set carries, in order; the first, the
// output format, goes out as the device code for the box's firmware.
template <typename Settings>
using SetFields = std::array<std::uint8_t Settings::*, kSettingsSetSize>;

// The index order here is the byte order of the set and must line up with
// kv4410::kSettingsSetPositions.
constexpr SetFields<Kv4410Settings> kKv4410SetFields{
    &Kv4410Settings::outputFormat,   &Kv4410Settings::audioDeEmbedding, &Kv4410Settings::audioEmbedding,
    &Kv4410Settings::hdmiOutputType, &Kv4410Settings::cvbsOutputType,   &Kv4410Settings::overlaysEnable,
    &Kv4410Settings::verticalMargin, &Kv4410Settings::horizontalMargin,
};

constexpr SetFields<Kv5820Settings> kKv5820SetFields{
    &Kv5820Settings::outputFormat,   &Kv5820Settings::outputSource,   &Kv5820Settings::audioSource,
    &Kv5820Settings::overlaysEnable, &Kv5820Settings::verticalMargin, &Kv5820Settings::horizontalMargin,
    &Kv5820Settings::mirrorImage,    &Kv5820Settings::screenFreeze,
};

// The settings set of pending ("Manual Apply") or status ("Auto Apply").
template <typename State, typename Settings>
SettingsSet MakeSettingsSet(Family family, const State& state, const SetFields<Settings>& fields)
{
    const Settings& source = ActiveBlock(state);
    SettingsSet settings{};
    for (std::size_t i = 0; i < kSettingsSetSize; ++i) {
        settings[i] = source.*fields[i];
    }
    // Replaces the raw outputFormat copied at index 0. The device code depends on the family and
    // on the firmware version byte, which is always taken from status even when the set comes from
    // pending.
    settings[0] = EncodeOutputFormat(family, source.outputFormat, state.status.versionLow);
    return settings;
}

}  // namespace

// Runs the same conversion the name command uses, then drops the zero, so the result holds exactly
// the bytes the box receives.
std::u16string NameAsSent(const std::u16string& name)
{
    std::vector<std::uint8_t> bytes = NameBytes(name);
    bytes.pop_back();  // the terminating zero
    return FromLatin1(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

ExchangeResult SetKv4410Parameter(DeviceLink& link, std::uint8_t value, std::uint8_t code)
{
    // The value is traced as a signed byte, so 0xFF prints as -1.
    link.trace("get index = %d \n", static_cast<int>(static_cast<std::int8_t>(value)));
    ReportFrame frame{};
    const std::uint16_t length = BuildKv4410ParameterFrame(frame, code, value);
    return Exchange(link, frame, length, kv4410::kReplyCode, ExpectedParameter(kv4410::StatusPositionOf(code), value));
}

// Does the same as SetKv4410Parameter with the vertical-margin code, but names the expected status
// position directly and writes no trace line.
ExchangeResult SetKv4410VerticalMargin(DeviceLink& link, std::uint8_t value)
{
    ReportFrame frame{};
    const std::uint16_t length = BuildKv4410ParameterFrame(frame, kv4410::code::kVerticalMargin, value);
    return Exchange(link, frame, length, kv4410::kReplyCode,
                    ExpectedParameter(kv4410::status_byte::kVerticalMargin, value));
}

ExchangeResult QueryKv4410Status(DeviceLink& link)
{
    Kv4410State& state = link.kv4410;
    // Cleared before asking, so whatever the exchange does not fill stays at its defaults rather
    // than keeping older values.
    state.customName.clear();
    state.status = Kv4410Settings{};
    const ExchangeResult result = SetKv4410Parameter(link, 0, kv4410::code::kStatus);
    // This runs whatever the result, so in Auto Apply pending takes the cleared or refreshed
    // status even after a failure.
    if (state.manualApply == 0) {
        state.pending = state.status;
    }
    return result;
}

ExchangeResult SendKv4410Name(DeviceLink& link)
{
    // The zero-filled area serves only the trace of its first four bytes; the frame is built from
    // the name bytes themselves.
    std::array<std::uint8_t, kNameAreaSize> area{};
    const std::vector<std::uint8_t> name = NameBytes(link.kv4410.customName);
    std::copy(name.begin(), name.end(), area.begin());
    link.trace(" %x %x %x %x  \n", area[0], area[1], area[2], area[3]);
    ReportFrame frame{};
    const std::uint16_t length = BuildKv4410NameFrame(frame, name);
    return Exchange(link, frame, length, kv4410::kReplyCode);
}

ExchangeResult ApplyKv4410Settings(DeviceLink& link)
{
    const SettingsSet settings = MakeSettingsSet(Family::Kv4410, link.kv4410, kKv4410SetFields);
    ReportFrame frame{};
    const std::uint16_t length = BuildKv4410ApplyFrame(frame, settings);
    // The reply must show all eight set bytes at their status positions; otherwise the result is
    // Ignored.
    return Exchange(link, frame, length, kv4410::kReplyCode, ExpectedSet(settings, kv4410::kSettingsSetPositions));
}

ExchangeResult SetKv5820Parameter(DeviceLink& link, std::uint8_t value, std::uint8_t code)
{
    link.trace("get index = %d \n", static_cast<int>(static_cast<std::int8_t>(value)));
    ReportFrame frame{};
    const std::uint16_t length = BuildKv5820ParameterFrame(frame, code, value);
    return Exchange(link, frame, length, kv5820::kReplyCode, ExpectedParameter(kv5820::StatusPositionOf(code), value));
}

ExchangeResult QueryKv5820Status(DeviceLink& link)
{
    Kv5820State& state = link.kv5820;
    // Mirrors QueryKv4410Status for the other family's record.
    state.customName.clear();
    state.status = Kv5820Settings{};
    const ExchangeResult result = SetKv5820Parameter(link, 0, kv5820::code::kStatus);
    if (state.manualApply == 0) {
        state.pending = state.status;
    }
    return result;
}

ExchangeResult SendKv5820Name(DeviceLink& link)
{
    ReportFrame frame{};
    // Unlike SendKv4410Name, this traces none of the name's bytes.
    const std::uint16_t length = BuildKv5820NameFrame(frame, NameBytes(link.kv5820.customName));
    return Exchange(link, frame, length, kv5820::kReplyCode);
}

ExchangeResult ApplyKv5820Settings(DeviceLink& link)
{
    const SettingsSet settings = MakeSettingsSet(Family::Kv5820, link.kv5820, kKv5820SetFields);
    ReportFrame frame{};
    const std::uint16_t length = BuildKv5820ApplyFrame(frame, settings);
    return Exchange(link, frame, length, kv5820::kReplyCode, ExpectedSet(settings, kv5820::kSettingsSetPositions));
}

}  // namespace varnel
