// The entry point of every native test program. It lives here rather than coming from the
// framework's own main library so that one of the project's targets compiles the framework's
// headers first: the other test programs reuse that precompiled result (tests/CMakeLists.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
