#!/usr/bin/env python3
"""Writes sigv4_cases.json beside this script: request-signing cases whose expected canonical
request, string to sign and signature come from botocore, used as an independent oracle for
engine/cloud/SigV4Signer.

Regenerate (only needed when cases are added):
    python3 tests/data/cloud/make_sigv4_cases.py

Each case gives the request as our client builds it: decoded path and query values, extra
headers, body and the signing time. The wire form of the path and query is encoded here with
Python's own RFC 3986 quoting, then botocore canonicalises and signs that wire request, the way
a server re-derives the signature from what it receives.
"""
import hashlib
import json
import os
import urllib.parse

from botocore.auth import S3SigV4Auth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials

KEY = "AKIAIOSFODNN7EXAMPLE"
SECRET = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY"
TOKEN = "FQoGZXIvYXdzEXAMPLE//////////wEaDEXAMPLETOKEN+/="

CASES = [
    dict(name="get object, plain key", method="GET", host="examplebucket.s3.amazonaws.com",
         path="/test.txt", headers=[["Range", "bytes=0-9"]]),
    dict(name="list under a prefix with a slash", method="GET", host="tums-content.s3.eu-north-1.amazonaws.com",
         region="eu-north-1", path="/",
         query=[["list-type", "2"], ["prefix", "Videos/swedish"], ["encoding-type", "url"]]),
    dict(name="list, prefix with space plus tilde and unicode", method="GET",
         host="tums-content.s3.us-east-1.amazonaws.com", path="/",
         query=[["prefix", "Böcker/a b+c~d/ö"], ["list-type", "2"], ["encoding-type", "url"]]),
    dict(name="list, reserved characters in the prefix", method="GET", host="127.0.0.1:5000",
         path="/tums-content", query=[["prefix", "a&b=c?d#e%f*g'h(i)j!k$l,m;n:o@p"], ["list-type", "2"]]),
    dict(name="parameters sorted by name, empty values", method="GET", host="examplebucket.s3.amazonaws.com",
         path="/", query=[["prefix", "J"], ["max-keys", "2"], ["marker", ""], ["delimiter", "/"]]),
    dict(name="sub-resource without value", method="GET", host="examplebucket.s3.amazonaws.com",
         path="/", query=[["lifecycle", ""]]),
    dict(name="session token is signed", method="GET", host="tums-content.s3.us-east-1.amazonaws.com",
         path="/", query=[["list-type", "2"], ["prefix", "Music/english"]], token=TOKEN),
    dict(name="put with body, type and acl", method="PUT", host="tums-content.s3.us-east-1.amazonaws.com",
         path="/Videos/swedish/a.mp4", body="not really a video",
         headers=[["Content-Type", "video/mp4"], ["x-amz-acl", "private"]], token=TOKEN),
    dict(name="put, key with space plus tilde unicode and reserved characters", method="PUT",
         host="127.0.0.1:5000", path="/tums-content/Böcker/a b+c~d/ö$&=;,@!*'().book",
         body="book", headers=[["Content-Type", "application/octet-stream"]]),
    dict(name="put, percent sign and double slash kept", method="PUT", host="127.0.0.1:5000",
         path="/tums-content/debug//100% sure.txt", body=""),
    dict(name="header values trimmed, inner spaces folded", method="GET", host="examplebucket.s3.amazonaws.com",
         path="/photos/photo1.jpg", headers=[["X-Amz-Meta-Title", "  a   red   ball  "], ["Range", "bytes=0-9"]]),
    dict(name="ipv6 path-style host", method="GET", host="[::1]:9000", path="/bucket",
         query=[["list-type", "2"], ["prefix", ""]]),
]


def wire_path(path):
    return urllib.parse.quote(path, safe="/~")


def wire_query(query):
    pairs = sorted((urllib.parse.quote(k, safe="-_.~"), urllib.parse.quote(v, safe="-_.~")) for k, v in query)
    return "&".join(f"{k}={v}" for k, v in pairs)


def build(case):
    region = case.get("region", "us-east-1")
    amz_date = case.get("amz_date", "20130524T000000Z")
    body = case.get("body", "").encode("utf-8")
    payload = hashlib.sha256(body).hexdigest()
    query = case.get("query", [])
    headers = dict(case.get("headers", []))
    headers["Host"] = case["host"]
    headers["X-Amz-Date"] = amz_date
    headers["X-Amz-Content-SHA256"] = payload
    token = case.get("token", "")
    if token:
        headers["X-Amz-Security-Token"] = token
    url = "http://" + case["host"] + wire_path(case["path"])
    q = wire_query(query)
    if q:
        url += "?" + q
    request = AWSRequest(method=case["method"], url=url, data=body, headers=headers)
    request.context["timestamp"] = amz_date
    auth = S3SigV4Auth(Credentials(KEY, SECRET, token or None), "s3", region)
    canonical = auth.canonical_request(request)
    to_sign = auth.string_to_sign(request, canonical)
    signature = auth.signature(to_sign, request)
    return dict(
        name=case["name"], method=case["method"], host=case["host"], path=case["path"],
        query=query, headers=case.get("headers", []), body=case.get("body", ""), region=region,
        amzDate=amz_date, accessKey=KEY, secretKey=SECRET, sessionToken=token,
        expected=dict(wirePath=wire_path(case["path"]), wireQuery=q, canonicalRequest=canonical,
                      stringToSign=to_sign, signature=signature))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sigv4_cases.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump([build(c) for c in CASES], f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
