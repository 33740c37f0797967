"""Small lesson courses written by the tests, stored as the course disc stores them."""
import os

PAGE = """<html><head>{head}</head>
<body style="margin:0;background:{background}">
<a href="{link}" style="display:block;position:absolute;left:0;top:0;width:100%;height:100%;color:#000">
<h1 style="margin:8px">{heading}</h1></a>
</body></html>"""


def write_page(root, path, title, link="#", heading=None, background="#ffffff", charset=None):
    """A page whose whole area is one link, so that a click anywhere in the view follows it.
    Stored in Windows-1251 and, unless charset is given, without declaring it."""
    head = "" if title is None else f"<title>{title}</title>"
    if charset:
        head = f'<meta http-equiv="Content-Type" content="text/html; charset={charset}">' + head
    text = PAGE.format(head=head, link=link, heading=heading or (title or "без заголовка"), background=background)
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as page:
        page.write(text.encode(charset or "cp1251"))


def write_course(root, pages):
    """pages: {relative path: (title, link, background)}."""
    for path, (title, link, background) in pages.items():
        write_page(root, path, title, link=link, background=background)
