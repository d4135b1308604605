#!/usr/bin/env python3
"""What a publisher would write without kav3-results: the answer lines of
every message in an mbox, read with the standard mailbox and email modules
only, printed one message a line (its 31 lines joined by tabs). The peer of
`kav3-results scores` in bench/run.sh.

    python3 bench/extract_answers.py hop-thu.mbox > answers.tsv
"""
import email.policy
import mailbox
import sys

VERSION = "Ngay 06 thang Tu nam 2021"
LINES = 31  # the version, 27 introductory answers, the digits, two rankings


def answer_lines(message):
    body = message.get_body(preferencelist=("plain",))
    if body is None:
        return None
    lines = body.get_content().splitlines()
    if VERSION not in lines:
        return None
    start = lines.index(VERSION)
    return lines[start:start + LINES]


def main(path):
    box = mailbox.mbox(path, factory=lambda f: email.message_from_binary_file(f, policy=email.policy.default))
    out = sys.stdout
    for message in box:
        lines = answer_lines(message)
        if lines is not None:
            out.write("\t".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
