// The pictures of resources/screenshots/ are the window as the program draws it now: drawn again
// by scripts/screenshot, each has the same size and the same pixels.
#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>

namespace {

// The toolkit that drew the pictures: Debian 12's Qt 6.4.
constexpr int kPicturesQtMajor = 6;
constexpr int kPicturesQtMinor = 4;

// Another Qt's style draws the group boxes' top edges a little higher: on it, the band of rows
// they take in a picture at 200 % (its top 22 to 30 window pixels, the whole width) may
// differ. Every other pixel, and each picture's size, must not.
constexpr int kEdgeBandTop = 44;
constexpr int kEdgeBandBottom = 60;

QString environment(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

} // namespace

class Screenshots : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(drawn.isValid());
        QProcess screenshot;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert("QT_QPA_PLATFORM",
                         "offscreen:configfile=" + environment("CALC_SCREENSHOT_SCREEN"));
        variables.insert("QT_SCALE_FACTOR", "2");
        screenshot.setProcessEnvironment(variables);
        screenshot.setProcessChannelMode(QProcess::ForwardedChannels);
        screenshot.start(environment("CALC_SCREENSHOT_PROGRAM"), {drawn.path()});
        QVERIFY2(screenshot.waitForFinished(60000), qPrintable(screenshot.errorString()));
        QCOMPARE(screenshot.exitStatus(), QProcess::NormalExit);
        QCOMPARE(screenshot.exitCode(), 0);
    }

    void samePicture_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"start.png", "solved.png", "menu-values.png",
                                 "menu-combinations.png", "menu-pairs.png"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void samePicture()
    {
        QFETCH(QString, name);
        const QImage expected = QImage(QDir(environment("CALC_SCREENSHOTS")).filePath(name))
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage actual =
            QImage(QDir(drawn.path()).filePath(name)).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!expected.isNull());
        QVERIFY(!actual.isNull());
        QCOMPARE(actual.size(), expected.size());

        const QVersionNumber qt = QLibraryInfo::version();
        const bool picturesQt =
            qt.majorVersion() == kPicturesQtMajor && qt.minorVersion() == kPicturesQtMinor;
        qsizetype differing = 0;
        QPoint first;
        for (int y = 0; y < actual.height(); ++y) {
            if (!picturesQt && y >= kEdgeBandTop && y < kEdgeBandBottom)
                continue;
            const auto* actualRow = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
            const auto* expectedRow = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < actual.width(); ++x) {
                if (actualRow[x] != expectedRow[x] && differing++ == 0)
                    first = {x, y};
            }
        }
        if (differing > 0)
            drawn.setAutoRemove(false); // kept for a look
        QVERIFY2(differing == 0,
                 qPrintable(QString("%1 pixels differ, the first at (%2, %3); drawn again in %4")
                                .arg(differing)
                                .arg(first.x())
                                .arg(first.y())
                                .arg(drawn.path())));
    }

private:
    QTemporaryDir drawn;
};

QTEST_GUILESS_MAIN(Screenshots)
#include "tst_screenshots.moc"
