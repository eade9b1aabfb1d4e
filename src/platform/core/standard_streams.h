/// The three standard streams, as a program may find them when it starts.
#pragma once

namespace Tervane {

/// Opens each of standard input, output and error that is closed on /dev/null, so that no file the program opens, and
/// no connection, takes its number and then receives what is printed there. Call it first thing in `main`, before
/// anything opens a file; the main thread only.
///
/// The stand-in is open for reading only. Reading it finds the end at once, and writing fails as it did on the closed
/// stream, so that a program that checks what it prints still sees that it went nowhere. Where /dev/null cannot be
/// opened, the stream stays closed.
void OpenClosedStandardStreams();

}  // namespace Tervane
