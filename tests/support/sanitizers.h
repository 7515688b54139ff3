#pragma once

// VARNEL_ASAN is 1 in a build under AddressSanitizer, whose allocator keeps
// freed memory aside: heap measurements mean nothing there.
#if defined(__SANITIZE_ADDRESS__)
#define VARNEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNEL_ASAN 1
#endif
#endif

// VARNEL_HEAP_MEASURED is 1 where mallinfo2() tells the heap in use: glibc,
// without AddressSanitizer.
#if defined(__GLIBC__) && !defined(VARNEL_ASAN)
#define VARNEL_HEAP_MEASURED 1
#endif
