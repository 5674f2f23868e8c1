"""Pings a Wine window (_NET_WM_PING) and waits for Wine's answer, as a window manager does.

Wine answers on the window's own X connection, in the order its events came, so the answer
tells that Wine has handled every event the window had before the ping (a focus change, say).

Usage: python3 wine_ping.py WINDOW_ID [SECONDS]; exits 0 on the answer, 1 when none came.
"""
import ctypes
import select
import sys
import time

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                            ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XPending.argtypes = [ctypes.c_void_p]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 12)]


CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY = 1 << 19

window = int(sys.argv[1], 0)
limit = float(sys.argv[2]) if len(sys.argv) > 2 else 10
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("no display")
root = xlib.XDefaultRootWindow(display)
protocols = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
ping = xlib.XInternAtom(display, b"_NET_WM_PING", 0)
# The answer goes to the root window, to the clients that watch its substructure.
xlib.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY)
xlib.XSync(display, 0)
stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF
event = ClientMessage()
event.type = CLIENT_MESSAGE
event.window = window
event.message_type = protocols
event.format = 32
event.data[0] = ping
event.data[1] = stamp
event.data[2] = window
xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
xlib.XFlush(display)

deadline = time.monotonic() + limit
answer = ClientMessage()
while True:
    while xlib.XPending(display):
        xlib.XNextEvent(display, ctypes.byref(answer))
        if (answer.type == CLIENT_MESSAGE and answer.message_type == protocols and
                answer.data[0] == ping and answer.data[1] == stamp):
            xlib.XCloseDisplay(display)
            sys.exit(0)
    left = deadline - time.monotonic()
    if left <= 0:
        sys.exit(1)
    select.select([xlib.XConnectionNumber(display)], [], [], left)
