// The XML data islands of a page of the old browser's time are served with their text as it
// was written, for the page's legacy script to read as XML.
#include <gtest/gtest.h>

#include "platform/html/legacy/XmlIslands.h"

namespace platform {
namespace {

TEST(XmlIslandsTest, AnInlineIslandKeepsItsTextAsWritten) {
  const std::vector<std::pair<QByteArray, QByteArray>> pages = {
      {"<p><XML ID=dso><Rows><Row Id='1'>\xC2\xEE\xE4\xE0</Row><Empty/></Rows></XML></p>",
       "<p><XML ID=dso><script type=\"text/xml\"><Rows><Row Id='1'>\xC2\xEE\xE4\xE0</Row><Empty/></Rows></script></XML></p>"},
      {"<xml id=a><a/></xml><xml id=b><b/></xml>",
       "<xml id=a><script type=\"text/xml\"><a/></script></xml><xml id=b><script type=\"text/xml\"><b/></script></xml>"},
  };
  for (const auto& [page, served] : pages) EXPECT_EQ(withXmlIslandsKept(page), served) << page.toStdString();
}

TEST(XmlIslandsTest, WhatItCannotHoldAndPagesOfTodayAreServedAsTheyAre) {
  for (const QByteArray page : {QByteArray("<XML ID=dso SRC=\"data.xml\"></XML>"),
                                QByteArray("<xml id=x><a></script><b/></a></xml>"),
                                QByteArray("<!DOCTYPE html><xml id=x><a/></xml>"),
                                QByteArray("<?xml version=\"1.0\"?><html><p>no island</p></html>")})
    EXPECT_EQ(withXmlIslandsKept(page), page) << page.toStdString();
}

}  // namespace
}  // namespace platform
