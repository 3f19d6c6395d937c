#pragma once

// The child side of the JNI test: one process starts one Java VM (a VM can be created only
// once per process), plays a phone's start-up against libtessarix.so through the Java harness
// and prints what it saw as "name=value" lines on stdout for the parent test to check.

#include <string>

namespace androidtest {

// The flag that makes the test program a child: <program> --jvm-case CLASSPATH.
inline const char* const kJvmCaseFlag = "--jvm-case";

// The process exit code: 0 when every step could be run (the facts say how it went).
int runJvmCase(const std::string& classpath);

} // namespace androidtest
