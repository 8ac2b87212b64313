#pragma once

namespace Platform {

// Asks the kernel to run the calling thread, while its scheduling is the ordinary one, in turns
// of at most `seconds` instead of its usual few milliseconds (the kernel keeps any figure
// between 0.1 ms and 100 ms). A thread that works a moment each picture and then sleeps is then
// run sooner when it wakes beside other programs' long work, without any privilege. Keeps the
// thread's nice value; changes nothing for a thread with real-time scheduling. Gives whether
// the kernel took the request: kernels before 6.12 take it and keep their usual turns.
bool askShortTurns(double seconds);

}  // namespace Platform
