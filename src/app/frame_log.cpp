/*
 * Writes one text line for each picture shown and gathers the intervals between pictures for a
 * closing summary. Add formats the cost, marks the picture late if the interval is over kLateMs,
 * and feeds the interval to the percentile counter that Summary reads.
 */
#include "app/frame_log.h"

#include <cerrno>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "platform/text/quoted_token.h"

FrameLog::FrameLog(const std::string& path) : file_(path) {
    if (!file_)
        throw std::runtime_error("cannot write the frame log " + text::QuotedToken(path) + ": " +
                                 std::strerror(errno));
    file_ << "# frame  since-previous-ms  run-ms(frames)  list-ms  paint-ms  present-ms  [late: longest "
             "part]\n";
}

const char* FrameLog::LongestPart(const sdl::FrameCost& cost) {
    const char* name = "run";
    double longest = cost.runMs;
    // The strict comparison leaves a tie with the earlier part, so "run" wins when all four are
    // equal.
    for (const auto& [part, ms] : {std::pair{"list", cost.listMs}, std::pair{"paint", cost.paintMs},
                                   std::pair{"present", cost.presentMs}})
        if (ms > longest) {
            longest = ms;
            name = part;
        }
    return name;
}

void FrameLog::Add(const sdl::FrameCost& cost) {
    file_ << std::fixed << std::setprecision(2) << cost.frame << ' ' << cost.sincePreviousMs << ' '
          << cost.runMs << '(' << cost.framesRun << ") " << cost.listMs << ' ' << cost.paintMs << ' '
          << cost.presentMs;
    if (cost.sincePreviousMs > kLateMs) {
        file_ << " late: " << LongestPart(cost);
        ++late_;
    }
    file_ << '\n';
    // An interval of 0 still gets its line but stays out of the percentiles, which it would pull
    // down.
    if (cost.sincePreviousMs > 0)
        intervals_.Add(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double, std::milli>(cost.sincePreviousMs)));
}

void FrameLog::Summary(std::ostream& out) {
    // Built once, so that both outputs get the same text and the caller's stream keeps its own
    // number format.
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << "pictures: p50 " << intervals_.Percentile(50) << " ms, p99 "
         << intervals_.Percentile(99) << " ms, p99.9 " << intervals_.Percentile(99.9) << " ms, longest "
         << intervals_.Percentile(100) << " ms; later than " << std::setprecision(1) << kLateMs
         << " ms: " << late_ << '\n';
    out << line.str();
    file_ << "# " << line.str();
    file_.flush();
}
