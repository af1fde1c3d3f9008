// What a test does when a built part it needs (a tool, the program or the game's data) is missing:
// when the build was asked to make the data, the missing part is a fault of the build and the test
// fails; in a build without the data (QX_DATA=OFF) it is skipped.
#pragma once

#include <gtest/gtest.h>

#ifndef QX_DATA_EXPECTED
#define QX_DATA_EXPECTED 0
#endif

// Fails (data build) or skips (no data build) the current test with the reason; returns from the
// function like GTEST_SKIP and GTEST_FAIL do.
#define QX_SKIP_UNBUILT(why)                                                                                 \
    do                                                                                                       \
    {                                                                                                        \
        if (QX_DATA_EXPECTED)                                                                                \
            GTEST_FAIL() << why << " (the build was asked to make it)";                                      \
        else                                                                                                 \
            GTEST_SKIP() << why;                                                                             \
    } while (0)
