#include "adapters/qt/QtRuntime.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QLocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Error.h"

TEST(QtRuntime, PercentageInTheRegionalFormat) {
  struct Case {
    QLocale locale;
    double ratio;
    const char* expected;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), 0.75, "75.00%"},
      {QLocale(QLocale::English, QLocale::UnitedStates), 12.345, "1,234.50%"},
      {QLocale(QLocale::English, QLocale::UnitedStates), 0.0, "0.00%"},
      {QLocale(QLocale::German, QLocale::Germany), 0.75, "75,00%"},
      {QLocale(QLocale::German, QLocale::Germany), 12.345, "1.234,50%"},
      {QLocale(QLocale::German, QLocale::Germany), -2.0, "-200,00%"},
  };
  for (const auto& c : cases) {
    QtRuntime runtime(c.locale);
    EXPECT_EQ(runtime.FormatPercent(c.ratio), c.expected) << c.locale.name().toStdString();
  }
  // Without a locale of its own the runtime uses the system's.
  QtRuntime system;
  EXPECT_EQ(system.FormatPercent(12.345),
            QLocale::system().toString(1234.5, 'f', 2).toStdString() + "%");
}

TEST(QtRuntime, AppendToFileAppendsAndReportsAMissingFolder) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qtruntime-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  QtRuntime runtime;
  const std::string file = (dir / "rs2007-11-11.log").string();
  runtime.AppendToFile(file, "first\r\n");
  runtime.AppendToFile(file, "second\r\n");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "first\r\nsecond\r\n");
  EXPECT_THROW(runtime.AppendToFile((dir / "missing" / "x.log").string(), "x\r\n"), VbError);
  std::filesystem::remove_all(dir);
}
