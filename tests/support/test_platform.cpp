/*
 * Parses script text into events for the scripted platform and ties shot lines and the end of the
 * script to the running test.
 */
#include "tests/support/test_platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

void TestPlatform::add_script(const std::string& script) {
    std::vector<ScriptEvent> parsed;
    std::string error;
    ASSERT_TRUE(parse_event_script(script, parsed, error)) << error;
    add_script(parsed);
}

void TestPlatform::take_shot(const std::string& name) {
    auto probe = probes.find(name);
    if (probe == probes.end())
        ADD_FAILURE() << "no probe named " << name;
    else
        probe->second();
}

Event TestPlatform::live_event() {
    // The first hundred calls are answered; call 101 aborts, and the count is not reset between
    // loops.
    if (++overrun_ > 100) {
        std::fputs("a loop does not end when the event script does\n", stderr);
        std::abort();
    }
    if (when_used_up_ == WhenUsedUp::fails_test) ADD_FAILURE() << "the event script ran out";
    return ScriptedPlatform::live_event();
}
