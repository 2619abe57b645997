#pragma once

#include <QString>
#include <cstdio>

namespace ostivo {

// Whether `stream` is a terminal, where someone watches a long run; a file or a pipe is read by a
// program that wants the messages only.
bool IsTerminal(std::FILE* stream);

// How far a long run of ostivo export has got, on one line of a terminal rewritten in place as
// the whole percent moves, and wiped when the run ends so that the messages after it start on a
// clean line. With no terminal (nullptr) it says nothing.
class RunProgress {
  public:
    RunProgress(std::FILE* terminal, QString what);
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // `share` of the work done, 0 to 1; `detail` follows the percent ("3 of 25 speeds").
    void Tell(double share, const QString& detail = {});

  private:
    void Write(const QString& line);

    std::FILE* terminal_;
    QString what_;
    int percent_ = -1;
    QString detail_;
    qsizetype shown_ = 0;  // the characters on the line now
};

}  // namespace ostivo
