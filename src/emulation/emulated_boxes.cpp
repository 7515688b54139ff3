/*
 * Shows converter boxes and an optional keyboard to a program as hidraw devices inside a umockdev
 * test bed, answering their nodes from one shared State. Each node gets an ioctl handler whose
 * ioctl, read and write signals are answered under State's mutex. A write goes to TakeReport,
 * which logs the report, feeds it to the box model and hands the reply to Deliver, either at once
 * or through a timer job; a read pops that queue. A GLib main loop on its own thread runs every
 * timed job: delayed replies, held writes, arrivals and departures. Handlers and jobs hold State
 * weakly, so after Close they either find it closing and fail with ENODEV, or find it gone and do
 * nothing.
 */
#include "emulation/emulated_boxes.h"

// umockdev's header is C and declares its functions without extern "C".
extern "C" {
#include <umockdev.h>
}

#include <fcntl.h>
#include <linux/hidraw.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "emulation/hidraw_sysfs.h"
#include "link/protocol.h"
#include "sim/report_log.h"

namespace varnel::emulation {

namespace {

// A real hidraw device keeps this many reports for a reader; more are dropped.
constexpr std::size_t kMaxQueuedReports = 64;

// What a box's output report may hold, report id byte excluded.
constexpr std::size_t kOutputReportLength = kFrameLength - 1;

// The byte put on a node's terminal for each queued report, so that poll()
// on the node (which the preload does not intercept) wakes up.
constexpr char kReportMarker = 1;

// The keyboard's node answers ioctls, accepts writes and never yields input.
struct Keyboard {
    HidrawDevice device;
    // Reference owned by State and released in ~State.
    UMockdevIoctlBase* handler = nullptr;
    // Counted by OnKeyboardOpened for each client connection; read by KeyboardOpenCount.
    int opens = 0;
};

// One emulated box: the model that answers it, its current sysfs identity, and the per-plug state
// its handlers read and change under State's mutex.
struct Box {
    Box(std::size_t number, sim::SimBox box) : index(number), model(std::move(box)) {}

    // Position in State::boxes, by which handlers and timer jobs find the box again.
    std::size_t index;
    sim::SimBox model;
    // Plug gives it a new hidraw and hid number each time, so its node path changes.
    HidrawDevice device;
    // False before the first Plug and after Unplug; every handler of the box then answers ENODEV.
    bool present = false;
    // Set only when the node is not locked; released and replaced on the next such Plug.
    UMockdevIoctlBase* handler = nullptr;
    // Our own open of the node's terminal: a read takes its marker byte from it.
    int terminal = -1;
    // Replies the program may read now, oldest first.
    std::deque<std::vector<std::uint8_t>> input;
    // Every report written to the box, kept across plugs; copied out by Received.
    std::vector<std::vector<std::uint8_t>> received;
    // Compared with the config's unplugAfter and reset to zero by Plug.
    int reportsSincePlug = 0;
    // Set when the reply to the last allowed report is queued; OnRead unplugs the box once that
    // queue has been drained.
    bool unplugOnceRead = false;
    // One-shot: OnWrite takes it and resets it to zero, so only one write is held.
    std::chrono::milliseconds nextWriteHold{0};
    // Counts plugs, so that a reply delayed past an unplug is dropped.
    int plugCount = 0;
};

}  // namespace

// Shared by handlers and timer jobs, which read and change it under mutex. It is created by
// make_shared, so shared_from_this and weak_from_this work.
struct EmulatedBoxes::State : std::enable_shared_from_this<State> {
    mutable std::mutex mutex;
    UMockdevTestbed* testbed = nullptr;
    std::string root;
    std::vector<Box> boxes;
    std::optional<Keyboard> keyboard;
    // Every model reply is resized to this length by TakeReport.
    std::size_t inputReportLength = sim::kSimReplyLength;
    // These two counters are only ever increased. The keyboard takes hidraw0 and hid 1, and boxes
    // plugged at start take the following numbers. Replugging box 0 of two then gives it hidraw3.
    int nextHidrawNumber = 0;
    int nextHidNumber = 1;
    sim::ReportLog log;
    // Set once by Close; from then on handlers answer ENODEV and timer jobs skip their action.
    bool closing = false;

    // Timed events (delayed replies, held writes, arrivals and departures)
    // run on a thread of their own.
    GMainContext* timers = nullptr;
    GMainLoop* timerLoop = nullptr;
    // Runs timerLoop until Close quits the loop and joins the thread.
    std::thread timerThread;

    ~State();

    // Stops the timed events and takes the devices away.
    void Close();
    // The caller must not hold mutex; this takes it itself.
    void AddDevices(std::vector<sim::SimBoxConfig> configs, const Layout& layout);
    // The caller holds mutex; the job takes it again when it runs on the timer thread.
    void Schedule(std::chrono::milliseconds after, std::function<void(State&)> action);
    void AddToTestbed(const HidrawDevice& device);
    // box is an index into boxes, or -1 for the keyboard.
    UMockdevIoctlBase* AttachHandler(const HidrawDevice& device, int box);
    void Plug(Box& box);
    void Unplug(Box& box);
    void TakeReport(Box& box, std::vector<std::uint8_t> report);
    void Deliver(Box& box, std::vector<std::uint8_t> reply);
};

namespace {

// What a node's handler knows: whose node it is (-1: the keyboard's).
struct NodeContext {
    std::weak_ptr<EmulatedBoxes::State> state;
    int box;
};

// Carried by one timeout source and freed by DeleteTimerJob when the source is destroyed.
struct TimerJob {
    std::weak_ptr<EmulatedBoxes::State> state;
    std::function<void(EmulatedBoxes::State&)> action;
};

// Runs once per source, under the lock. It skips the action when State is gone or closing, and
// returns G_SOURCE_REMOVE so the source goes away and its job is freed.
gboolean RunTimerJob(gpointer data)
{
    auto& job = *static_cast<TimerJob*>(data);
    if (const std::shared_ptr<EmulatedBoxes::State> state = job.state.lock()) {
        const std::lock_guard lock(state->mutex);
        try {
            if (!state->closing) {
                job.action(*state);
            }
        } catch (const std::exception& error) {
            // An arrival the test bed refused: the box stays away.
            std::fprintf(stderr, "emulated boxes: %s\n", error.what());
        }
    }
    return G_SOURCE_REMOVE;
}

void DeleteTimerJob(gpointer data)
{
    delete static_cast<TimerJob*>(data);
}

// Destroy notifier of a signal connection; frees the NodeContext that ConnectHandler made for it.
void DeleteNodeContext(gpointer data, GClosure* /*closure*/)
{
    delete static_cast<NodeContext*>(data);
}

// result is what the program's call returns; error is the errno it sees.
void Complete(UMockdevIoctlClient* client, long result, int error)
{
    umockdev_ioctl_client_complete(client, result, error);
}

// The client memory an ioctl's argument points to, `length` bytes of it;
// null when it cannot be reached.
UMockdevIoctlData* ResolveArgument(UMockdevIoctlClient* client, std::size_t length)
{
    // The error text is dropped; a null result alone tells the caller that the argument could not
    // be reached.
    GError* error = nullptr;
    UMockdevIoctlData* data = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, length, &error);
    if (error != nullptr) {
        g_error_free(error);
    }
    return data;
}

// Writes `value` where the ioctl's argument points, and ends the call.
template <typename Value>
void ReturnThroughArgument(UMockdevIoctlClient* client, const Value& value)
{
    // For HIDIOCGRDESCSIZE this is an int, so 4 bytes are resolved and written.
    UMockdevIoctlData* data = ResolveArgument(client, sizeof value);
    if (data == nullptr) {
        Complete(client, -1, EFAULT);
        return;
    }
    std::memcpy(data->data, &value, sizeof value);
    g_object_unref(data);
    Complete(client, 0, 0);
}

// The three ioctls hidapi and the kernel's hidraw users ask of a node.
void AnswerIoctl(UMockdevIoctlClient* client, const HidrawDevice& device)
{
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    const std::vector<std::uint8_t>& descriptor = device.reportDescriptor;
    // For a 30-byte descriptor, the program reads 30.
    if (request == HIDIOCGRDESCSIZE) {
        ReturnThroughArgument(client, static_cast<int>(descriptor.size()));
    } else if (request == HIDIOCGRDESC) {
        // Reads the caller's struct first, to learn from its size field how many bytes it wants.
        UMockdevIoctlData* data = ResolveArgument(client, sizeof(hidraw_report_descriptor));
        if (data == nullptr) {
            Complete(client, -1, EFAULT);
            return;
        }
        hidraw_report_descriptor asked{};
        std::memcpy(&asked, data->data, sizeof asked);
        // A size above HID_MAX_DESCRIPTOR_SIZE fails with EINVAL before anything is copied.
        if (asked.size > HID_MAX_DESCRIPTOR_SIZE) {
            g_object_unref(data);
            Complete(client, -1, EINVAL);
            return;
        }
        // As the kernel does: as much of the descriptor as was asked for.
        const std::size_t length = std::min<std::size_t>(asked.size, descriptor.size());
        // Copies into the struct's value array, past its size field.
        std::memcpy(data->data + offsetof(hidraw_report_descriptor, value), descriptor.data(), length);
        g_object_unref(data);
        Complete(client, 0, 0);
    } else if (request == HIDIOCGRAWINFO) {
        hidraw_devinfo info{};
        info.bustype = BUS_USB;
        // Ids are stored in the struct's signed 16-bit fields with their bit pattern kept.
        info.vendor = static_cast<__s16>(device.vendorId);
        info.product = static_cast<__s16>(device.productId);
        ReturnThroughArgument(client, info);
    } else {
        // Any other request fails with ENOTTY.
        Complete(client, -1, ENOTTY);
    }
}

// The boxes a node's handler serves; once they are torn down, nothing, and
// the call ends with ENODEV.
std::shared_ptr<EmulatedBoxes::State> LiveState(const NodeContext& context, UMockdevIoctlClient* client)
{
    // When State is gone the call is completed here, so callers only need to return on null.
    std::shared_ptr<EmulatedBoxes::State> state = context.state.lock();
    if (!state) {
        Complete(client, -1, ENODEV);
    }
    return state;
}

// Every path completes the call before returning TRUE.
gboolean OnIoctl(UMockdevIoctlBase* /*handler*/, UMockdevIoctlClient* client, gpointer data)
{
    const auto& context = *static_cast<NodeContext*>(data);
    const std::shared_ptr<EmulatedBoxes::State> state = LiveState(context, client);
    if (!state) {
        return TRUE;
    }
    const std::lock_guard lock(state->mutex);
    const bool gone = state->closing || (context.box >= 0 && !state->boxes[context.box].present);
    if (gone) {
        Complete(client, -1, ENODEV);
        return TRUE;
    }
    // A negative box is reached only when the keyboard exists, since only the keyboard's handler
    // is attached with -1.
    AnswerIoctl(client, context.box >= 0 ? state->boxes[context.box].device : state->keyboard->device);
    return TRUE;
}

gboolean OnWrite(UMockdevIoctlBase* /*handler*/, UMockdevIoctlClient* client, gpointer data)
{
    const auto& context = *static_cast<NodeContext*>(data);
    const std::shared_ptr<EmulatedBoxes::State> state = LiveState(context, client);
    if (!state) {
        return TRUE;
    }
    UMockdevIoctlData* argument = umockdev_ioctl_client_get_arg(client);
    // The full buffer length is what a completed write reports as written.
    const long length = argument->data_len;
    // Keyboard writes are accepted whole and dropped, without taking the lock.
    if (context.box < 0) {
        Complete(client, length, 0);  // the keyboard's LEDs
        return TRUE;
    }
    const std::lock_guard lock(state->mutex);
    Box& box = state->boxes[context.box];
    if (state->closing || !box.present) {
        Complete(client, -1, ENODEV);
        return TRUE;
    }
    std::vector<std::uint8_t> report(argument->data, argument->data + length);
    // Without a hold, the box takes the report now and the write returns its length.
    if (box.nextWriteHold.count() == 0) {
        state->TakeReport(box, std::move(report));
        Complete(client, length, 0);
        return TRUE;
    }
    // The write ends only when the hold is over; the box takes it then.
    const std::chrono::milliseconds hold = std::exchange(box.nextWriteHold, std::chrono::milliseconds(0));
    // Keeps the client alive until the timer job completes it; the job drops this reference.
    g_object_ref(client);
    // plugCount is captured so that a write held across an unplug fails with ENODEV instead of
    // reaching a later plug. For example, a write made at plug 1 meets plug 2 after a replug.
    state->Schedule(hold, [client, length, index = context.box, plug = box.plugCount](EmulatedBoxes::State& held) {
        Box& stalled = held.boxes[index];
        if (stalled.present && stalled.plugCount == plug) {
            // Re-reads the program's buffer when the hold ends.
            UMockdevIoctlData* late = umockdev_ioctl_client_get_arg(client);
            held.TakeReport(stalled, std::vector<std::uint8_t>(late->data, late->data + late->data_len));
            Complete(client, length, 0);
        } else {
            Complete(client, -1, ENODEV);
        }
        g_object_unref(client);
    });
    return TRUE;
}

// Hands the program the oldest queued reply, one per read. An empty queue gives EAGAIN, and a box
// that is away gives ENODEV.
gboolean OnRead(UMockdevIoctlBase* /*handler*/, UMockdevIoctlClient* client, gpointer data)
{
    const auto& context = *static_cast<NodeContext*>(data);
    const std::shared_ptr<EmulatedBoxes::State> state = LiveState(context, client);
    if (!state) {
        return TRUE;
    }
    const std::lock_guard lock(state->mutex);
    if (context.box < 0) {
        Complete(client, -1, EAGAIN);  // nobody types on the keyboard
        return TRUE;
    }
    Box& box = state->boxes[context.box];
    if (state->closing || !box.present) {
        Complete(client, -1, ENODEV);
        return TRUE;
    }
    if (box.input.empty()) {
        Complete(client, -1, EAGAIN);
        return TRUE;
    }
    const std::vector<std::uint8_t> reply = std::move(box.input.front());
    box.input.pop_front();
    // Takes one marker off the terminal for each reply taken, so that poll() on the node reports
    // readable only while replies remain.
    char marker = 0;
    (void)!read(box.terminal, &marker, 1);
    // As hidraw does: one report per read, cut to the reader's buffer.
    UMockdevIoctlData* buffer = umockdev_ioctl_client_get_arg(client);
    // For a 64-byte reply and a 32-byte buffer, 32 bytes are returned and the rest is lost.
    const std::size_t length = std::min(reply.size(), static_cast<std::size_t>(buffer->data_len));
    std::copy_n(reply.begin(), length, buffer->data);
    Complete(client, static_cast<long>(length), 0);
    // The box leaves only after this read has completed with its last reply.
    if (box.unplugOnceRead && box.input.empty()) {
        state->Unplug(box);
    }
    return TRUE;
}

void OnKeyboardOpened(UMockdevIoctlBase* /*handler*/, UMockdevIoctlClient* /*client*/, gpointer data)
{
    if (const std::shared_ptr<EmulatedBoxes::State> state = static_cast<NodeContext*>(data)->state.lock()) {
        const std::lock_guard lock(state->mutex);
        if (state->keyboard) {
            ++state->keyboard->opens;
        }
    }
}

// Each signal gets its own NodeContext, freed by DeleteNodeContext when the connection goes.
void ConnectHandler(UMockdevIoctlBase* handler, const char* signal, GCallback callback,
                    const std::shared_ptr<EmulatedBoxes::State>& state, int box)
{
    g_signal_connect_data(handler, signal, callback, new NodeContext{state, box}, DeleteNodeContext, GConnectFlags{});
}

}  // namespace

// Closes the box terminals and drops the handler references that State owns.
EmulatedBoxes::State::~State()
{
    for (Box& box : boxes) {
        if (box.terminal >= 0) {
            close(box.terminal);
        }
        if (box.handler != nullptr) {
            g_object_unref(box.handler);
        }
    }
    if (keyboard && keyboard->handler != nullptr) {
        g_object_unref(keyboard->handler);
    }
}

// The steps run in a fixed order. closing is set under the lock so callbacks stop acting. The
// timer thread is quit and joined outside the lock, since a running job takes it. Only after the
// join are the loop and context freed.
void EmulatedBoxes::State::Close()
{
    {
        const std::lock_guard lock(mutex);
        closing = true;
    }
    g_main_loop_quit(timerLoop);
    timerThread.join();
    g_main_loop_unref(timerLoop);
    g_main_context_unref(timers);
    // A handler that still runs finds the state closing; one that runs later
    // finds it gone, as its context holds it weakly.
    const std::lock_guard lock(mutex);
    g_object_unref(testbed);
    testbed = nullptr;
}

void EmulatedBoxes::State::Schedule(std::chrono::milliseconds after, std::function<void(State&)> action)
{
    // A negative delay becomes 0, so the job runs on the loop's next turn.
    GSource* source = g_timeout_source_new(static_cast<guint>(std::max<std::int64_t>(after.count(), 0)));
    // The job holds State weakly, so a pending timeout does not keep it alive.
    g_source_set_callback(source, RunTimerJob, new TimerJob{weak_from_this(), std::move(action)}, DeleteTimerJob);
    g_source_attach(source, timers);
    g_source_unref(source);
}

// Writes the device's sysfs entries and node from TestbedDescription; a refusal becomes
// runtime_error carrying umockdev's message.
void EmulatedBoxes::State::AddToTestbed(const HidrawDevice& device)
{
    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(testbed, TestbedDescription(device).c_str(), &error)) {
        const std::string reason = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("cannot add " + NodePathOf(device) + " to the umockdev test bed: " + reason);
    }
    // The test bed announces what it adds to udev listeners itself.
}

// The caller owns the returned reference. On failure the handler is released and runtime_error is
// thrown.
UMockdevIoctlBase* EmulatedBoxes::State::AttachHandler(const HidrawDevice& device, int box)
{
    UMockdevIoctlBase* handler = umockdev_ioctl_base_new();
    // Each connection holds only a weak_ptr made from this, so handlers never keep State alive.
    const std::shared_ptr<State> self = shared_from_this();
    ConnectHandler(handler, "handle-ioctl", G_CALLBACK(OnIoctl), self, box);
    ConnectHandler(handler, "handle-read", G_CALLBACK(OnRead), self, box);
    ConnectHandler(handler, "handle-write", G_CALLBACK(OnWrite), self, box);
    if (box < 0) {
        ConnectHandler(handler, "client-connected", G_CALLBACK(OnKeyboardOpened), self, box);
    }
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(testbed, NodePathOf(device).c_str(), handler, &error)) {
        const std::string reason = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        g_object_unref(handler);
        throw std::runtime_error("cannot answer " + NodePathOf(device) + " in the umockdev test bed: " + reason);
    }
    return handler;
}

// Gives the box a fresh identity and either locks its node or attaches a handler and opens the
// node. It then resets the per-plug state and raises plugCount, which voids timer jobs made for an
// earlier plug.
void EmulatedBoxes::State::Plug(Box& box)
{
    box.device.hidrawNumber = nextHidrawNumber++;
    box.device.hidNumber = nextHidNumber++;
    box.device.locked = box.model.Config().denied;
    AddToTestbed(box.device);
    const std::string node = root + NodePathOf(box.device);
    if (box.device.locked) {
        // A denied box's node gets mode 0 and has no handler or terminal of ours.
        chmod(node.c_str(), 0);
    } else {
        // The previous plug's handler is released before it is replaced.
        if (box.handler != nullptr) {
            g_object_unref(box.handler);
        }
        box.handler = AttachHandler(box.device, static_cast<int>(box.index));
        // The node is a link to a terminal; our own open of it takes the markers.
        box.terminal = open(node.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    }
    box.present = true;
    box.input.clear();
    box.reportsSincePlug = 0;
    box.unplugOnceRead = false;
    ++box.plugCount;
}

// Does nothing for a box already away. Otherwise it sends remove events, detaches the handler and
// hangs up the terminal, and removes the sysfs entries last.
void EmulatedBoxes::State::Unplug(Box& box)
{
    if (!box.present) {
        return;
    }
    box.present = false;
    box.input.clear();
    const HidrawSysfsPaths paths = SysfsPathsOf(box.device);
    const std::string node = NodePathOf(box.device);
    // Events go from the hidraw node outward to the USB device.
    for (const std::string& path : {paths.hidraw, paths.hid, paths.usbInterface, paths.usbDevice}) {
        umockdev_testbed_uevent(testbed, path.c_str(), "remove");
    }
    if (box.handler != nullptr) {
        umockdev_testbed_detach_ioctl(testbed, node.c_str(), nullptr);
    }
    // Hanging up the terminal is what makes a waiting poll() return: the
    // test bed keeps the master's descriptor number, so it is replaced by
    // /dev/null rather than closed.
    const int master = umockdev_testbed_get_dev_fd(testbed, node.c_str());
    if (master >= 0) {
        // The test bed's map from terminal to device would keep the
        // terminal's name, which the next terminal may get.
        if (const char* terminal = ptsname(master)) {
            // "/dev/pts/3", for example, becomes the map entry "_dev_pts_3".
            std::string mapped = terminal;
            std::replace(mapped.begin(), mapped.end(), '/', '_');
            unlink((root + "/dev/.ptymap/" + mapped).c_str());
        }
        const int placeholder = open("/dev/null", O_RDWR | O_CLOEXEC);
        dup2(placeholder, master);
        close(placeholder);
    }
    // Our own end of the terminal goes too; the next Plug opens a new one.
    if (box.terminal >= 0) {
        close(box.terminal);
        box.terminal = -1;
    }
    for (const std::string& path : {paths.hidraw, paths.hid, paths.usbInterface, paths.usbDevice}) {
        umockdev_testbed_remove_device(testbed, path.c_str());
    }
}

// Logs the report, lets the model answer it, and counts it against unplugAfter. With unplugAfter
// 3, the third report is the last: if there is no reply the box leaves now, otherwise it leaves
// once that reply is read.
void EmulatedBoxes::State::TakeReport(Box& box, std::vector<std::uint8_t> report)
{
    log.Write(box.index, report);
    std::optional<std::vector<std::uint8_t>> reply = box.model.Receive(report);
    box.received.push_back(std::move(report));
    ++box.reportsSincePlug;
    const std::optional<int>& unplugAfter = box.model.Config().unplugAfter;
    const bool last = unplugAfter && box.reportsSincePlug >= *unplugAfter;
    if (!reply) {
        if (last) {
            Unplug(box);
        }
        return;
    }
    box.unplugOnceRead = last;
    // Pads with zeros, or cuts a longer reply, to the declared input length.
    reply->resize(inputReportLength, 0);
    const std::chrono::milliseconds delay = box.model.Config().delay;
    if (delay.count() == 0) {
        Deliver(box, std::move(*reply));
        return;
    }
    // The delayed reply is dropped if the box left or was replugged meanwhile.
    Schedule(delay, [index = box.index, plug = box.plugCount, late = std::move(*reply)](State& state) mutable {
        Box& later = state.boxes[index];
        if (later.present && later.plugCount == plug) {
            state.Deliver(later, std::move(late));
        }
    });
}

// Each queued reply gets one marker byte on the master, which wakes a poll() on the node. At 64
// queued, a reply is dropped with no marker.
void EmulatedBoxes::State::Deliver(Box& box, std::vector<std::uint8_t> reply)
{
    if (box.input.size() >= kMaxQueuedReports) {
        return;
    }
    box.input.push_back(std::move(reply));
    const int master = umockdev_testbed_get_dev_fd(testbed, NodePathOf(box.device).c_str());
    (void)!write(master, &kReportMarker, 1);
}

// The keyboard is added first, on port 1-1. Every Box is pushed before any is plugged or
// scheduled, so the indices the jobs capture stay fixed.
void EmulatedBoxes::State::AddDevices(std::vector<sim::SimBoxConfig> configs, const Layout& layout)
{
    const std::lock_guard lock(mutex);
    if (layout.keyboard) {
        Keyboard added;
        added.device.port = "1-1";
        added.device.hidrawNumber = nextHidrawNumber++;
        added.device.hidNumber = nextHidNumber++;
        added.device.vendorId = 0x1A2C;
        added.device.productId = 0x2124;
        added.device.versionNumber = 0x0110;
        added.device.manufacturer = "SEM";
        added.device.product = "USB Keyboard";
        added.device.reportDescriptor = KeyboardReportDescriptor();
        keyboard = added;
        AddToTestbed(added.device);
        keyboard->handler = AttachHandler(added.device, -1);
    }
    // One descriptor is shared by all boxes.
    const std::vector<std::uint8_t> descriptor = VendorReportDescriptor(layout.inputReportLength, kOutputReportLength);
    for (std::size_t i = 0; i < configs.size(); ++i) {
        Box box(i, sim::SimBox(configs[i]));
        // Box 0 gets port "1-2", box 1 "1-3".
        box.device.port = "1-" + std::to_string(i + 2);
        box.device.vendorId = configs[i].vendorId;
        box.device.productId = configs[i].productId;
        box.device.versionNumber = configs[i].versionNumber;
        box.device.manufacturer = "Varnel emulation";
        box.device.product = std::string(InfoOf(configs[i].family).modelCaption);
        box.device.reportDescriptor = descriptor;
        boxes.push_back(std::move(box));
    }
    for (Box& box : boxes) {
        const sim::SimBoxConfig& config = box.model.Config();
        // A missing or non-positive arrive plugs the box at once.
        if (!config.arrive || config.arrive->count() <= 0) {
            Plug(box);
        } else {
            Schedule(*config.arrive, [index = box.index](State& later) { later.Plug(later.boxes[index]); });
        }
        // A leave that comes while the box is away does nothing, as Unplug returns early.
        if (config.leave) {
            Schedule(*config.leave, [index = box.index](State& later) { later.Unplug(later.boxes[index]); });
        }
    }
}

EmulatedBoxes::EmulatedBoxes(std::vector<sim::SimBoxConfig> boxes) : EmulatedBoxes(std::move(boxes), Layout{}) {}

// The test bed must exist before the environment check, the timer thread starts before devices are
// added so that their jobs can run, and devices come last.
EmulatedBoxes::EmulatedBoxes(std::vector<sim::SimBoxConfig> boxes, Layout layout) : state_(std::make_shared<State>())
{
    State& state = *state_;
    state.testbed = umockdev_testbed_new();
    // udev events reach listeners only from a process the preload runs in
    // (the check looks for the test bed's /sys, so it comes after making it).
    if (!umockdev_in_mock_environment()) {
        // No timer thread exists yet, so only the test bed needs releasing.
        g_object_unref(state.testbed);
        throw std::runtime_error(
            "the emulated boxes need libumockdev-preload.so.0 loaded (run under umockdev-wrapper)");
    }
    gchar* root = umockdev_testbed_get_root_dir(state.testbed);
    // Prefix of the process's own paths into the test bed, used by Plug to chmod and open nodes.
    state.root = root;
    g_free(root);
    state.inputReportLength = layout.inputReportLength;
    state.timers = g_main_context_new();
    state.timerLoop = g_main_loop_new(state.timers, FALSE);
    state.timerThread = std::thread([loop = state.timerLoop] { g_main_loop_run(loop); });

    try {
        state.AddDevices(std::move(boxes), layout);
    } catch (...) {
        // The destructor will not run after a throw, and destroying a joinable std::thread ends
        // the program, so the thread is stopped here.
        state.Close();
        throw;
    }
}

EmulatedBoxes::~EmulatedBoxes()
{
    state_->Close();
}

Result<> EmulatedBoxes::LogReportsTo(const std::string& path)
{
    return state_->log.AppendTo(path);
}

// The box list is fixed once the constructor returns, so no lock is taken.
std::size_t EmulatedBoxes::BoxCount() const
{
    return state_->boxes.size();
}

std::string EmulatedBoxes::NodeOf(std::size_t box) const
{
    const std::lock_guard lock(state_->mutex);
    return NodePathOf(state_->boxes.at(box).device);
}

// A port is set once in AddDevices and never changed.
std::string EmulatedBoxes::PortOf(std::size_t box) const
{
    return state_->boxes.at(box).device.port;
}

// Returns a copy taken under the lock.
std::vector<std::vector<std::uint8_t>> EmulatedBoxes::Received(std::size_t box) const
{
    const std::lock_guard lock(state_->mutex);
    return state_->boxes.at(box).received;
}

int EmulatedBoxes::KeyboardOpenCount() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->keyboard ? state_->keyboard->opens : 0;
}

void EmulatedBoxes::Unplug(std::size_t box)
{
    const std::lock_guard lock(state_->mutex);
    state_->Unplug(state_->boxes.at(box));
}

// A box that was away is simply plugged; the Unplug step then does nothing.
void EmulatedBoxes::Replug(std::size_t box)
{
    const std::lock_guard lock(state_->mutex);
    Box& replugged = state_->boxes.at(box);
    state_->Unplug(replugged);
    state_->Plug(replugged);
}

void EmulatedBoxes::HoldNextWrite(std::size_t box, std::chrono::milliseconds hold)
{
    const std::lock_guard lock(state_->mutex);
    state_->boxes.at(box).nextWriteHold = hold;
}

// Unlike model replies, this report is not resized to inputReportLength.
void EmulatedBoxes::QueueReply(std::size_t box, std::vector<std::uint8_t> report)
{
    const std::lock_guard lock(state_->mutex);
    state_->Deliver(state_->boxes.at(box), std::move(report));
}

}  // namespace varnel::emulation
