#!/usr/bin/python3
"""What KWin draws, as a PNG: org.kde.KWin.ScreenShot2 CaptureWorkspace.

Usage: kwin_shot.py FILE. KWin writes the raw image into a pipe and answers its size and
QImage format; KWin must let the caller in (KWIN_WAYLAND_NO_PERMISSION_CHECKS=1).
"""

import os
import sys
import threading

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, Gio, GLib  # noqa: E402

# QImage formats KWin hands out, as 32-bit words in native (little-endian) order: B, G, R, A.
QIMAGE_RGB32, QIMAGE_ARGB32, QIMAGE_ARGB32_PREMULTIPLIED = 4, 5, 6


def main():
    path = sys.argv[1]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    read_end, write_end = os.pipe()
    chunks = []

    def drain():
        with os.fdopen(read_end, "rb") as pipe:
            while True:
                chunk = pipe.read(1 << 20)
                if not chunk:
                    break
                chunks.append(chunk)

    reader = threading.Thread(target=drain, daemon=True)
    reader.start()
    fds = Gio.UnixFDList.new()
    index = fds.append(write_end)
    os.close(write_end)
    try:
        reply, _ = bus.call_with_unix_fd_list_sync(
            "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
            "CaptureWorkspace", GLib.Variant("(a{sv}h)", ({}, index)),
            GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 10000, fds, None)
    except GLib.Error as error:
        sys.exit("kwin_shot.py: %s (process %d, %s)" % (
            error.message, os.getpid(), os.readlink("/proc/self/exe")))
    del fds
    reader.join()
    info = reply.unpack()[0]
    width, height, stride = info["width"], info["height"], info["stride"]
    if info["format"] not in (QIMAGE_RGB32, QIMAGE_ARGB32, QIMAGE_ARGB32_PREMULTIPLIED):
        sys.exit("kwin_shot.py: image format %d" % info["format"])
    data = b"".join(chunks)
    rgb = bytearray(width * height * 3)
    for row in range(height):
        line = data[row * stride:row * stride + width * 4]
        out = row * width * 3
        rgb[out:out + width * 3:3] = line[2::4]
        rgb[out + 1:out + width * 3:3] = line[1::4]
        rgb[out + 2:out + width * 3:3] = line[0::4]
    picture = GdkPixbuf.Pixbuf.new_from_bytes(
        GLib.Bytes.new(bytes(rgb)), GdkPixbuf.Colorspace.RGB, False, 8, width, height,
        width * 3)
    picture.savev(path, "png", [], [])


main()
