#pragma once

// The batch's threads: the ordered jobs of the platform layer under the command line's names.

#include "platform/ordered_jobs.h"

namespace ortix::cli {

using platform::DefaultJobs;
using platform::RunInOrder;

}  // namespace ortix::cli
