#pragma once
// The storage tests' name for the shared per-test temp folder.
#include "tests/support/TempDir.h"

namespace engine::test {
using TestDir = tumstest::TempDir;
}  // namespace engine::test
