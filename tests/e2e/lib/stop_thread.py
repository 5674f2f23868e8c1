#!/usr/bin/env python3
"""Stops one thread of a process, as a hang of that thread would, and keeps it stopped until
this script ends (or the process does): ptrace works per thread, so the process's other
threads go on running. Usage: stop_thread.py TID."""
import ctypes
import os
import signal
import sys

PTRACE_SEIZE = 0x4206
PTRACE_INTERRUPT = 0x4207
WALL = 0x40000000  # __WALL: wait for threads that are not this process's children

libc = ctypes.CDLL(None, use_errno=True)
libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_long, ctypes.c_void_p, ctypes.c_void_p]
tid = int(sys.argv[1])
for request in (PTRACE_SEIZE, PTRACE_INTERRUPT):
    if libc.ptrace(request, tid, None, None) != 0:
        sys.exit(f"ptrace {request:#x}: {os.strerror(ctypes.get_errno())}")
print("stopped", flush=True)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
# The tracer hears of the thread's end first and must collect it, or the process's parent
# never learns that it ended.
while True:
    _, status = os.waitpid(tid, WALL)
    if os.WIFEXITED(status) or os.WIFSIGNALED(status):
        break
