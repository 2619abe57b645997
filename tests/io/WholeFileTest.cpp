// Files written whole: a device or a pipe named as the target stays what it is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <array>

#include "WholeFile.h"

namespace ostivo {
namespace {

bool IsFifo(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

TEST(WholeFile, APipeIsWrittenToAndStaysAPipe) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, link));
    const QByteArray bytes = "Chamber report\r\n";
    for (const QString& target : {fifo, link}) {
        // A reader first, so that the writer's open does not wait; the bytes fit the pipe's buffer.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const auto failure = WriteWholeFile(target, bytes);
        EXPECT_FALSE(failure.has_value()) << failure->toStdString();
        std::array<char, 256> got{};
        const ssize_t n = ::read(reader, got.data(), got.size());
        ::close(reader);
        EXPECT_EQ(QByteArray(got.data(), n > 0 ? static_cast<int>(n) : 0), bytes);
        EXPECT_TRUE(IsFifo(fifo)) << "replaced by a plain file, through " << target.toStdString();
    }
}

}  // namespace
}  // namespace ostivo
