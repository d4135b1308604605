#!/usr/bin/env python3
"""Makes the mail fixtures of kav3-results' tests with Python's own MIME
producer (the standard email and mailbox packages), so that the tests read
messages as a mail program writes them, not as our own code would.

Two answer sheets, one typed without diacritics (a.sav) and one with them
(dau.sav), each sent as kav3's mail body in every form a result arrives in;
a few messages that must be refused; and an mbox of several results.

    python3 tests/data/mail/make_fixtures.py   # rewrites the files beside it
"""
import email.policy
import mailbox
import os
import random
import textwrap
from email.message import EmailMessage
from email.utils import formatdate

HERE = os.path.dirname(os.path.abspath(__file__))
VERSION = "Ngay 06 thang Tu nam 2021"
RECIPIENT = "ketqua@kav3.example.org"
SUBJECT = "Ket qua KAV3 (Vui long gui cho chung toi thu nay!)"

INTRO_ASCII = [
    "Nguyen Van An", "Ha Noi", "Hai Phong", "6 gio sang, 12/03/1985", "Ky su cau duong",
    "Giao vien & nguoi viet sach", "Triet hoc, am nhac \"co dien\", 100% thien",
    "Huong noi, thich o mot minh", "Song tu te; giup 2 con hoc = nguoi tot",
    "From the first book I read about the seven rays, which a friend lent me in 2009, I kept asking why",
    "10 nam", "2 nam", "5 nam", "", "1 nam", "2", "Vua", "6", "It", "4", "Kha", "3", "It", "6", "Kha", "3", "4",
]
INTRO_DAU = [
    "Nguyễn Văn Ân", "Hà Nội", "Hải Phòng", "6 giờ sáng, 12/03/1985", "Kỹ sư cầu đường",
    "Giáo viên & người viết sách", "Triết học, âm nhạc \"cổ điển\", 100% thiền",
    "Hướng nội, thích ở một mình", "Sống tử tế; giúp 2 con học = người tốt",
    "From cuốn sách đầu tiên về bảy cung mà một người bạn cho mượn năm 2009, tôi cứ tự hỏi vì sao",
    "10 năm", "2 năm", "5 năm", "", "1 năm", "2", "Vừa", "6", "Ít", "4", "Khá", "3", "Ít", "6", "Khá", "3", "4",
]


def sheet(seed):
    rng = random.Random(seed)
    digits = "".join(str(rng.randint(1, 7)) for _ in range(282))
    aspirations = rng.sample(range(1, 15), 13)
    past_aspirations = rng.sample(range(1, 15), 13)
    traits = rng.sample(range(1, 29), 5)
    past_traits = rng.sample(range(1, 29), 5)
    asp = "".join(f" {p} {q}" for p, q in zip(aspirations, past_aspirations))
    tr = "".join(f" {p} {q}" for p, q in zip(traits, past_traits))
    return digits, asp, tr


def lines_of(intro, seed):
    digits, asp, tr = sheet(seed)
    return [VERSION] + intro + [digits, asp, tr]


def save_text(lines):
    return "\n".join(lines) + "\n"


def body_text(lines):
    # kav3's mail body as a mail program shows it: the save layout, with no
    # line end after the last trait rank; the mail program adds its own.
    return "\n".join(lines) + "\n"


def html_of(lines):
    def esc(s):
        return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    rows = "".join(f"<div>{esc(l)}</div>\n" if l else "<div><br></div>\n" for l in lines)
    return f"<html><head><style>div {{ font-family: sans-serif }}</style></head>\n<body>\n{rows}</body></html>\n"


def nbsp_html_of(lines):
    # As a mail program that composes HTML keeps typed spaces: a space at a
    # line's start or end, or after another, becomes &nbsp;. Lines end in
    # <br>, inside an element whose quoted attributes hold a ">".
    def esc(s):
        s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
        out = []
        for i, c in enumerate(s):
            keep = c == " " and (i == 0 or i == len(s) - 1 or s[i - 1] == " ")
            out.append("&nbsp;" if keep else c)
        return "".join(out)
    rows = "".join(f"{esc(l)}<br>\n" for l in lines)
    return (f"<html><body><div class=\"moz-text-html\" title=\"Ket qua > KAV3\" data-x='a>b'>\n{rows}"
            "</div></body></html>\n")


def pre_html_of(lines, style):
    def esc(s):
        return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    if style == "pre":
        return "<html><body><pre>" + "\n".join(esc(l) for l in lines) + "\n</pre></body></html>\n"
    rows = "<br>".join(esc(l) for l in lines)
    return f"<html><body><div style=\"font-size: 12pt; white-space: pre-wrap\">{rows}</div></body></html>\n"


def message(n, sender, date_offset):
    msg = EmailMessage(policy=email.policy.SMTP)
    msg["From"] = sender
    msg["To"] = RECIPIENT
    msg["Subject"] = SUBJECT
    msg["Date"] = formatdate(1617667200 + 3600 * date_offset, localtime=False)
    msg["Message-ID"] = f"<kav3-{n}@example.org>"
    return msg


def plain(n, lines, cte, sender, offset):
    msg = message(n, sender, offset)
    msg.set_content(body_text(lines), charset="utf-8", cte=cte)
    return msg


def write(name, msg):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(msg if isinstance(msg, bytes) else msg.as_bytes())


def forms(prefix, lines, sender, offset):
    eight = "8bit" if prefix == "dau" else "7bit"
    out = {
        "qp": plain(f"{prefix}-qp", lines, "quoted-printable", sender, offset),
        "base64": plain(f"{prefix}-base64", lines, "base64", sender, offset),
        eight: plain(f"{prefix}-{eight}", lines, eight, sender, offset),
    }
    alt = message(f"{prefix}-alternative", sender, offset)
    alt.set_content(body_text(lines), charset="utf-8", cte="quoted-printable")
    alt.add_alternative(html_of(lines), subtype="html", charset="utf-8", cte="quoted-printable")
    out["alternative"] = alt

    html = message(f"{prefix}-html", sender, offset)
    html.set_content(html_of(lines), subtype="html", charset="utf-8", cte="base64")
    out["html"] = html

    fwd = message(f"{prefix}-forward-attached", "Ban cua An <ban@example.org>", offset + 1)
    fwd.set_content("Chuyen tiep ket qua cua ban toi.\n", charset="utf-8")
    fwd.add_attachment(out["qp"])
    out["forward-attached"] = fwd

    inline = message(f"{prefix}-forward-inline", "Ban cua An <ban@example.org>", offset + 1)
    header = ("Chuyen tiep ket qua.\n\n---------- Forwarded message ---------\n"
              f"From: {sender}\nDate: Tue, 6 Apr 2021 00:00:00 +0000\nSubject: {SUBJECT}\nTo: {RECIPIENT}\n\n")
    inline.set_content(header + body_text(lines), charset="utf-8", cte="quoted-printable")
    out["forward-inline"] = inline

    reply = message(f"{prefix}-reply", "Nguoi nhan <ketqua@kav3.example.org>", offset + 2)
    quoted = "\n".join("> " + l if l else ">" for l in lines)
    reply.set_content(f"Cam on ban, chung toi da nhan.\n\nOn Tue, 6 Apr 2021, {sender} wrote:\n{quoted}\n",
                      charset="utf-8", cte="quoted-printable")
    out["reply"] = reply
    return out


def main():
    a = lines_of(INTRO_ASCII, 20)
    dau = lines_of(INTRO_DAU, 21)
    with open(os.path.join(HERE, "a.sav"), "w", encoding="utf-8", newline="\n") as f:
        f.write(save_text(a))
    with open(os.path.join(HERE, "dau.sav"), "w", encoding="utf-8", newline="\n") as f:
        f.write(save_text(dau))
    a_forms = forms("a", a, "Nguyen Van An <an@example.org>", 0)
    dau_forms = forms("dau", dau, "=?utf-8?q?Nguy=E1=BB=85n_V=C4=83n_=C3=82n?= <an@example.org>", 10)
    for prefix, made in (("a", a_forms), ("dau", dau_forms)):
        for form, msg in made.items():
            write(f"{prefix}-{form}.eml", msg)

    # Answers with spaces that HTML would fold (at the start, the end, two
    # together, an answer of spaces only): HTML-only mails keep them where
    # HTML keeps them.
    sp = list(a)
    sp[2] = " Ha  Noi "
    sp[8] = "Huong noi,  thich o mot minh"
    sp[14] = "   "
    with open(os.path.join(HERE, "sp.sav"), "w", encoding="utf-8", newline="\n") as f:
        f.write(save_text(sp))
    for form, html in (("nbsp", nbsp_html_of(sp)), ("pre", pre_html_of(sp, "pre")),
                       ("pre-wrap", pre_html_of(sp, "pre-wrap"))):
        msg = message(f"sp-html-{form}", "An <an@example.org>", 40)
        msg.set_content(html, subtype="html", charset="utf-8", cte="quoted-printable")
        write(f"sp-html-{form}.eml", msg)

    # HTML in a charset without Vietnamese letters, which it writes as
    # character references: read as it stands.
    latin_html = message("dau-html-latin1", "An <an@example.org>", 45)
    latin_html.set_content(html_of(dau).encode("ascii", "xmlcharrefreplace").decode("ascii"), subtype="html",
                           charset="iso-8859-1", cte="quoted-printable")
    write("dau-html-latin1.eml", latin_html)

    # The same result twice (the body, and kav3.sav attached as text): one
    # result.
    twice = message("a-twice", "Nguyen Van An <an@example.org>", 41)
    twice.set_content(body_text(a), charset="utf-8", cte="quoted-printable")
    twice.add_attachment(save_text(a).encode(), maintype="text", subtype="plain", filename="kav3.sav")
    write("a-twice.eml", twice)

    # Refused: two different results in one message, as two bodies or as
    # two attached messages.
    two = message("refused-two-bodies", "An <an@example.org>", 42)
    two.set_content(body_text(a), charset="utf-8", cte="quoted-printable")
    two.add_attachment(body_text(dau).encode(), maintype="text", subtype="plain", filename="ket-qua-cua-me.txt")
    write("refused-two-bodies.eml", two)
    attached = message("refused-two-attached", "Ban cua An <ban@example.org>", 43)
    attached.set_content("Hai ket qua chuyen tiep.\n", charset="utf-8")
    attached.add_attachment(a_forms["qp"])
    attached.add_attachment(dau_forms["base64"])
    write("refused-two-attached.eml", attached)

    # Refused: lines out of their places. Two greeting lines, the version
    # line lost and a blank answer dropped; a body saved from its version
    # line and hard-wrapped at 76 columns.
    shifted = message("refused-no-version", "An <an@example.org>", 44)
    greeting = ["Xin chao,", "Day la ket qua cua toi."]
    shifted.set_content(body_text(greeting + [l for i, l in enumerate(a) if i != 0 and i != 14]),
                        charset="utf-8", cte="7bit")
    write("refused-no-version.eml", shifted)
    with open(os.path.join(HERE, "refused-hard-wrapped.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(textwrap.fill(l, 76, break_long_words=True) if l else "" for l in a) + "\n")

    # Refused: a charset that is not read, a body cut short, a body whose
    # lines a mail program wrapped at 72 characters.
    latin = message("refused-charset", "An <an@example.org>", 30)
    latin_lines = list(a)
    latin_lines[5] = "Giao vien & nguoi viet sach, caf\u00e9"
    latin.set_content(body_text(latin_lines), charset="iso-8859-1", cte="8bit")
    write("refused-charset.eml", latin)
    cut = a_forms["qp"].as_bytes()
    write("refused-truncated.eml", cut[: cut.index(a[28][:50].encode()) + 60])
    wrapped = message("refused-wrapped", "An <an@example.org>", 31)
    text = "\n".join(textwrap.fill(l, 72) if l else "" for l in a) + "\n"
    wrapped.set_content(text, charset="utf-8", cte="7bit")
    write("refused-wrapped.eml", wrapped)

    # An mbox of several results, as a mail program exports a folder.
    path = os.path.join(HERE, "results.mbox")
    if os.path.exists(path):
        os.remove(path)
    box = mailbox.mbox(path)
    for msg in (a_forms["qp"], dau_forms["8bit"], a_forms["alternative"], dau_forms["base64"], a_forms["7bit"]):
        box.add(mailbox.mboxMessage(msg))
    box.flush()
    box.close()


if __name__ == "__main__":
    main()
