#pragma once

#include <QByteArray>

namespace platform {

// The XML data islands of a page of the old browser's time, `<XML ID=dso> … </XML>`, served
// with their text kept as it was written: the engine would read the records as HTML, folding
// their names to small letters and closing what XML leaves open. The island's text goes into
// a `<script type="text/xml">` inside it, which the engine keeps as text and never runs; the
// page's legacy script parses it as XML. An island with `SRC=` is left for that script to
// load. A page of today and one without islands are served as they are.
QByteArray withXmlIslandsKept(const QByteArray& page);

}  // namespace platform
