#!/usr/bin/python3
"""A Wayland window to type into, for the compositors whose terminals do not run headless.

Usage: typing_window.py APP_ID FILE [COLOUR]. A GTK 3 window (GDK_BACKEND=wayland) with the
app id APP_ID that appends each line typed into it to FILE (Return ends a line), and prints
"focused" or "unfocused" on standard output as the keyboard comes and goes. With a COLOUR
(such as "#ff0000") it is maximised and painted that colour, a desktop to see through.
"""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def main():
    app_id, path = sys.argv[1], sys.argv[2]
    GLib.set_prgname(app_id)
    window = Gtk.Window(title=app_id)
    window.set_default_size(300, 200)
    if len(sys.argv) > 3:
        style = Gtk.CssProvider()
        style.load_from_data(("window { background: %s; }" % sys.argv[3]).encode())
        window.get_style_context().add_provider(style, Gtk.STYLE_PROVIDER_PRIORITY_USER)
        window.set_decorated(False)
        window.maximize()
    line = []

    def on_key(_widget, event):
        if event.keyval in (Gdk.KEY_Return, Gdk.KEY_KP_Enter):
            with open(path, "a", encoding="utf-8") as typed:
                typed.write("".join(line) + "\n")
            line.clear()
        else:
            character = chr(Gdk.keyval_to_unicode(event.keyval))
            if character.isprintable() and character != "\0":
                line.append(character)
        return True

    def on_focus(_widget, event):
        print("focused" if event.in_ else "unfocused", flush=True)
        return False

    window.connect("key-press-event", on_key)
    window.connect("focus-in-event", on_focus)
    window.connect("focus-out-event", on_focus)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


main()
