"""Asks the window manager to close a window (_NET_CLOSE_WINDOW), as a task bar's close does.

Usage: python3 close_window.py WINDOW_ID
"""
import ctypes
import sys

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                            ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 12)]


display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("no display")
event = ClientMessage()
event.type = 33  # ClientMessage
event.window = int(sys.argv[1], 0)
event.message_type = xlib.XInternAtom(display, b"_NET_CLOSE_WINDOW", 0)
event.format = 32
event.data[0] = 0  # CurrentTime
event.data[1] = 2  # from a pager or task bar
substructure = (1 << 19) | (1 << 20)  # SubstructureNotifyMask | SubstructureRedirectMask
xlib.XSendEvent(display, xlib.XDefaultRootWindow(display), 0, substructure,
                ctypes.byref(event))
xlib.XFlush(display)
xlib.XCloseDisplay(display)
