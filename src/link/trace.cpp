/*
 * Formats trace lines printf-style and hands each finished string to a sink. The default sink
 * writes to standard output and flushes; a recorder's sink appends to its text. A first vsnprintf
 * on a copied argument list measures the text, and a second formats it into a buffer of that size.
 */
#include "link/trace.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace varnel {

Trace::Trace()
    : sink_([](std::string_view text) {
          std::fwrite(text.data(), 1, text.size(), stdout);
          std::fflush(stdout);
      })
{
}

Trace::Trace(Sink sink) : sink_(std::move(sink)) {}

Trace Trace::Silent()
{
    return Trace(Sink{});
}

void Trace::operator()(const char* format, ...) const
{
    if (!sink_) {
        return;
    }
    std::va_list args;
    va_start(args, format);
    std::va_list argsForLength;
    // The copy is needed because measuring consumes the argument list that the second call still
    // needs.
    va_copy(argsForLength, args);
    const int length = std::vsnprintf(nullptr, 0, format, argsForLength);
    va_end(argsForLength);
    // A zero length, or a negative one from a format error, sends nothing to the sink.
    if (length > 0) {
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        sink_(std::string_view(text.data(), static_cast<std::size_t>(length)));
    }
    va_end(args);
}

Trace TraceRecorder::MakeTrace()
{
    // The sink captures this, so the recorder must outlive every Trace it makes.
    return Trace([this](std::string_view text) { text_.append(text); });
}

}  // namespace varnel
