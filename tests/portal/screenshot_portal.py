#!/usr/bin/env python3
"""A desktop portal of the tests' own: org.freedesktop.portal.Screenshot with a version
property and PickColor, answering as the command line says.

    screenshot_portal.py --version N --mode MODE [--colour R,G,B]

MODE is how PickColor answers:
  success        reply with the token's request path, then Response 0 with the colour
  early          Response 0 with the colour first, then the reply
  legacy         reply with a request path of the portal's own (as older portals did, ignoring
                 the token), then Response 0 on that path, repeated until the request is closed
                 or the portal ends, as the caller subscribes to it only after the reply
  cancel         Response 1
  failure        Response 2
  no-colour      Response 0 without a colour
  wrong-colour   Response 0 with the colour as (dd)
  error          an error reply instead of a request
  hold           a request that never answers (until it is closed)

Beside the portal's interface, org.tintvane.TestPortal on the same object tells what the
portal saw: Calls() the parent window and handle token of each PickColor, ClosedRequests() the
paths of the requests closed by the caller.
"""

import argparse
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.portal.Desktop"
OBJECT_PATH = "/org/freedesktop/portal/desktop"
SCREENSHOT = "org.freedesktop.portal.Screenshot"
REQUEST = "org.freedesktop.portal.Request"
CONTROL = "org.tintvane.TestPortal"
PROPERTIES = "org.freedesktop.DBus.Properties"


class Request(dbus.service.Object):
    def __init__(self, portal, bus, path):
        super().__init__(bus, path)
        self.portal = portal
        self.path = path
        self.closed = False

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass

    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        self.closed = True
        self.portal.closed.append(self.path)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, version, mode, colour):
        super().__init__(bus, OBJECT_PATH)
        self.bus = bus
        self.version = version
        self.mode = mode
        self.colour = colour
        self.calls = []
        self.closed = []
        self.legacy_count = 0

    def results(self):
        if self.mode == "no-colour":
            return dbus.Dictionary({}, signature="sv")
        if self.mode == "wrong-colour":
            value = dbus.Struct(self.colour[:2], signature="dd")
        else:
            value = dbus.Struct(self.colour, signature="ddd")
        return dbus.Dictionary({"color": value}, signature="sv")

    def response(self):
        return {"cancel": 1, "failure": 2}.get(self.mode, 0)

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SCREENSHOT and name == "version":
            return dbus.UInt32(self.version)
        raise dbus.exceptions.DBusException(
            "no such property", name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface == SCREENSHOT:
            return {"version": dbus.UInt32(self.version)}
        return dbus.Dictionary({}, signature="sv")

    @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender", async_callbacks=("reply", "error"))
    def PickColor(self, parent_window, options, sender, reply, error):
        token = str(options.get("handle_token", ""))
        self.calls.append((str(parent_window), token))
        if self.version < 2:
            error(dbus.exceptions.DBusException(
                "no PickColor before version 2",
                name="org.freedesktop.DBus.Error.UnknownMethod"))
            return
        if self.mode == "error":
            error(dbus.exceptions.DBusException(
                "the portal cannot pick", name="org.freedesktop.portal.Error.Failed"))
            return
        if self.mode == "legacy":
            self.legacy_count += 1
            path = "%s/request/legacy/r%d" % (OBJECT_PATH, self.legacy_count)
        else:
            sender_part = sender.lstrip(":").replace(".", "_")
            path = "%s/request/%s/%s" % (OBJECT_PATH, sender_part, token)
        request = Request(self, self.bus, path)
        if self.mode == "hold":
            reply(dbus.ObjectPath(path))
        elif self.mode == "early":
            request.Response(dbus.UInt32(0), self.results())
            reply(dbus.ObjectPath(path))
        elif self.mode == "legacy":
            reply(dbus.ObjectPath(path))

            def repeat():
                if request.closed:
                    return False
                request.Response(dbus.UInt32(0), self.results())
                return True
            GLib.timeout_add(20, repeat)
        else:
            reply(dbus.ObjectPath(path))
            request.Response(dbus.UInt32(self.response()), self.results())

    @dbus.service.method(CONTROL, in_signature="", out_signature="a(ss)")
    def Calls(self):
        return dbus.Array(self.calls, signature="(ss)")

    @dbus.service.method(CONTROL, in_signature="", out_signature="as")
    def ClosedRequests(self):
        return dbus.Array(self.closed, signature="s")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", type=int, required=True)
    parser.add_argument("--mode", required=True)
    parser.add_argument("--colour", default="0.2,0.4,0.999")
    args = parser.parse_args()
    colour = [float(c) for c in args.colour.split(",")]

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, args.version, args.mode, colour)
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()
    bus.add_signal_receiver(loop.quit, signal_name="Disconnected",
                            dbus_interface="org.freedesktop.DBus.Local")
    print("ready", flush=True)
    try:
        loop.run()
    finally:
        del name
    return 0


if __name__ == "__main__":
    sys.exit(main())
