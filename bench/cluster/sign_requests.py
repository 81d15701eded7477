#!/usr/bin/env python3
"""Signed requests for a load run against a server or the cluster's proxy.

Makes ACCOUNTS guest accounts through BASE_URL, then writes COUNT requests of
PATH (configs, message/list or user/auto_login) to OUT, one a line as
"METHOD<TAB>TARGET<TAB>TOKEN<TAB>BODY", each signed the way the game signs it
and each with a timestamp of its own (within the accepted window), so that no
two requests of an account are byte-identical: every auto_login acts. The
load script (requests.lua) sends them in turn.

usage: sign_requests.py BASE_URL SETTINGS_JSON PATH COUNT ACCOUNTS OUT
"""
import hashlib
import json
import sys
import time
import urllib.request

COMMON = {"bundle_id": "com.reelhouse.game", "version": "22"}
GET_PATHS = {"configs", "message/list", "upgrade/check"}


def signed(params, token, secret):
    joined = "&".join(f"{name}={params[name]}" for name in sorted(params))
    params = dict(params)
    params["signature"] = hashlib.sha1((token + joined + secret).encode("utf-8")).hexdigest()
    return params


def guest(base, secret, udid, stamp):
    params = signed({**COMMON, "udid": udid, "timestamp": str(stamp), "language": "en_US"}, "", secret)
    request = urllib.request.Request(base + "/api/user/guest", json.dumps(params).encode(),
                                     {"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=30) as answer:
        envelope = json.load(answer)
    if envelope.get("code") != 0:
        sys.exit(f"sign_requests: a guest login failed: {envelope}")
    return envelope["data"]["authorization"]


def line(path, params, token):
    if path in GET_PATHS:
        query = "&".join(f"{name}={params[name]}" for name in sorted(params) if name != "signature")
        return f"GET\t/api/{path}?{query}&signature={params['signature']}\t{token}\t"
    return f"POST\t/api/{path}\t{token}\t{json.dumps(params, separators=(',', ':'))}"


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    base, settings, path, count, accounts, out = sys.argv[1:]
    count, accounts = int(count), int(accounts)
    with open(settings) as file:
        secret = json.load(file)["auth_key"]
    now = int(time.time())
    players = [(f"load-{now}-{i}", guest(base, secret, f"load-{now}-{i}", now)) for i in range(accounts)]
    with open(out, "w") as file:
        for i in range(count):
            udid, token = players[i % accounts]
            # One second back per round over the accounts: unique per account, inside the window.
            stamp = now - 1 - i // accounts
            params = signed({**COMMON, "udid": udid, "timestamp": str(stamp)}, token, secret)
            file.write(line(path, params, token) + "\n")


if __name__ == "__main__":
    main()
