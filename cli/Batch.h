#pragma once

#include "cli/CliRun.h"

namespace vorlane {

struct CommandLine;

// vorlane-cli batch: checks many documents and streams one result line per
// document to standard output, in input order (BatchDocument.h), on
// line.jobs threads (0: one per core). The documents are the JSON Lines of
// standard input, or the files line.files / the paths listed in
// line.filesFrom ("-": standard input). Holds no state and writes no file.
//
// Exit status: ExitSuccess once every document has its result line, whatever
// the results say (they are data; a non-zero status would make a cluster
// engine retry or fail the task); ExitError when the input could not be read
// (the results of the lines before are written), when standard output
// fails, or for a wrong argument. A reader that closes standard output early
// ends the run quietly with the status of what was written.
//
// A progress line goes to standard error when it is a terminal.
CliOutcome RunBatch(const CommandLine& line);

// The number of threads of "-j" left out: the processors this process may run on.
int DefaultBatchThreads();

}  // namespace vorlane
