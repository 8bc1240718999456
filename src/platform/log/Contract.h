// The contract tier: what a function needs and what must hold, checked in place.
//
//   TEMPEST_FAIL_IF(cond, retval, message)
//       A failure the program survives (bad data, a missing object): when `cond`
//       holds, logs an error "file:line: message (cond)" and returns `retval` from
//       the enclosing function. Write `void()` for `retval` in a function returning
//       nothing, and parenthesise a `retval` that contains a comma. Every build.
//   TEMPEST_ASSERT(cond, message)
//       Something that holds unless the program itself is wrong: when `cond` is
//       false, prints "file:line: assertion failed: cond: message" on standard error
//       and stops the process. Active in debug builds (no NDEBUG), or wherever
//       TEMPEST_ASSERTIONS is defined to 1 before this header; elsewhere `cond` is
//       not evaluated, so it must have no effects the program needs.
//
// `message` is anything a std::string_view can be made from (a literal, a string).
// Game code returns on failure and never throws; a stop is for faults only.
#pragma once

#include <string_view>

#ifndef TEMPEST_ASSERTIONS
#ifdef NDEBUG
#define TEMPEST_ASSERTIONS 0
#else
#define TEMPEST_ASSERTIONS 1
#endif
#endif

namespace tempest::contract {

// Logs the failure of a TEMPEST_FAIL_IF (an error line).
void failed(const char* file, int line, const char* condition, std::string_view message);
// Prints the failed assertion on standard error and aborts.
[[noreturn]] void assertionFailed(const char* file, int line, const char* condition, std::string_view message);
// Prints "fatal: message" on standard error and aborts: for faults with no place to
// return to (a dead Ref dereferenced).
[[noreturn]] void stop(std::string_view message);

}  // namespace tempest::contract

#define TEMPEST_FAIL_IF(cond, retval, message)                             \
  do {                                                                      \
    if (cond) [[unlikely]] {                                                \
      ::tempest::contract::failed(__FILE__, __LINE__, #cond, (message));    \
      return retval;                                                        \
    }                                                                       \
  } while (false)

#if TEMPEST_ASSERTIONS
#define TEMPEST_ASSERT(cond, message)                                                  \
  do {                                                                                 \
    if (!(cond)) [[unlikely]]                                                          \
      ::tempest::contract::assertionFailed(__FILE__, __LINE__, #cond, (message));      \
  } while (false)
#else
#define TEMPEST_ASSERT(cond, message) \
  do {                                \
    (void)sizeof(!(cond));            \
  } while (false)
#endif
