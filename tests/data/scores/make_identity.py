#!/usr/bin/env python3
"""Makes identity.mbox, the mbox of the tests of who sent a result and when,
with Python's own mail producer (the standard email and mailbox packages):
three people of one name, senders written in several forms, dates in
several zones (and one that does not parse), a message received twice, a
message sent again with the same answers, and one cut short.

    python3 tests/data/scores/make_identity.py   # rewrites identity.mbox beside it
"""
import email.policy
import mailbox
import os
import random
from email.message import EmailMessage

HERE = os.path.dirname(os.path.abspath(__file__))
VERSION = "Ngay 06 thang Tu nam 2021"


def body(name, seed):
    rng = random.Random(seed)
    intro = [name] + [f"Tra loi {i}" for i in range(1, 27)]
    digits = "".join(str(rng.randint(1, 7)) for _ in range(282))
    asp = "".join(f" {a} {b}" for a, b in zip(rng.sample(range(1, 15), 13), rng.sample(range(1, 15), 13)))
    traits = "".join(f" {a} {b}" for a, b in zip(rng.sample(range(1, 29), 5), rng.sample(range(1, 29), 5)))
    return "\n".join([VERSION] + intro + [digits, asp, traits]) + "\n"


def message(sender, date, message_id, text):
    msg = EmailMessage(policy=email.policy.SMTP)
    msg["From"] = sender
    msg["To"] = "ketqua@kav3.example.org"
    msg["Subject"] = "Ket qua KAV3 (Vui long gui cho chung toi thu nay!)"
    # As given: the policy would write an empty header for a date it cannot parse.
    msg.set_raw("Date", date)
    msg["Message-ID"] = message_id
    msg.set_content(text, charset="utf-8", cte="quoted-printable")
    return msg


def main():
    an1 = body("Nguyen Van An", 1)
    an2 = body("Nguyen Van An", 2)
    an3 = body("Nguyễn Văn An", 3)
    messages = [
        message("Nguyen Van An <an1@example.org>", "Tue, 15 Dec 2026 10:00:00 +0700", "<m1@example.org>", an1),
        message("an2@example.org (Nguyen Van An)", "Tue, 15 Dec 2026 03:00:00 -0500", "<m2@example.org>", an2),
        message("\"Nguyen, Van An\" <an3@example.org>", "15 Dec 2026 23:30 +0530", "<m3@example.org>", an3),
        # The first message again, as a mail server may deliver it twice.
        message("Nguyen Van An <an1@example.org>", "Tue, 15 Dec 2026 10:00:00 +0700", "<m1@example.org>", an1),
        # The second person sends the same answers again, in a new mail.
        message("an2@example.org", "Wed, 16 Dec 2026 08:00:00 GMT", "<m5@example.org>", an2),
        message("Binh <binh@example.org>", "sometime last week", "<m6@example.org>", body("Tran Binh", 6)),
        message("Chi <chi@example.org>", "Thu, 17 Dec 2026 12:00:00 +0000", "<m7@example.org>",
                body("Le Chi", 7)[:300]),
    ]
    path = os.path.join(HERE, "identity.mbox")
    if os.path.exists(path):
        os.remove(path)
    box = mailbox.mbox(path)
    for msg in messages:
        box.add(mailbox.mboxMessage(msg))
    box.flush()
    box.close()


if __name__ == "__main__":
    main()
