#!/usr/bin/env python3
"""Prepares a moto server for the signature-checking object-store tests, then switches its
request authentication on. Prints one JSON line: an IAM user's long-term keys and the session
keys of a role it assumed, both allowed everything on S3.

    python3 tests/data/cloud/strict_moto_setup.py http://127.0.0.1:PORT BUCKET
"""
import json
import sys
import urllib.request

import boto3


def main():
    endpoint, bucket = sys.argv[1], sys.argv[2]
    common = dict(endpoint_url=endpoint, region_name="us-east-1",
                  aws_access_key_id="setup", aws_secret_access_key="setup")
    iam = boto3.client("iam", **common)
    policy = json.dumps({"Version": "2012-10-17",
                         "Statement": [{"Effect": "Allow", "Action": "s3:*", "Resource": "*"}]})
    iam.create_user(UserName="tums")
    iam.put_user_policy(UserName="tums", PolicyName="s3", PolicyDocument=policy)
    user = iam.create_access_key(UserName="tums")["AccessKey"]

    trust = json.dumps({"Version": "2012-10-17", "Statement": [
        {"Effect": "Allow", "Principal": {"AWS": "*"}, "Action": "sts:AssumeRole"}]})
    role = iam.create_role(RoleName="tums-reader", AssumeRolePolicyDocument=trust)["Role"]
    iam.put_role_policy(RoleName="tums-reader", PolicyName="s3", PolicyDocument=policy)
    sts = boto3.client("sts", **common)
    session = sts.assume_role(RoleArn=role["Arn"], RoleSessionName="tums")["Credentials"]

    boto3.client("s3", **common).create_bucket(Bucket=bucket)

    # From here on every request must be signed by a known key.
    urllib.request.urlopen(urllib.request.Request(endpoint + "/moto-api/reset-auth", data=b"0", method="POST",
                                                  headers={"Content-Type": "text/plain"}))

    print(json.dumps({
        "user": {"accessKeyId": user["AccessKeyId"], "secretAccessKey": user["SecretAccessKey"]},
        "session": {"accessKeyId": session["AccessKeyId"], "secretAccessKey": session["SecretAccessKey"],
                    "sessionToken": session["SessionToken"]},
    }))


if __name__ == "__main__":
    main()
