#pragma once

namespace sorvel2 {

// One case of the assessment: a concentration variant and a placement location of the current
// database, both counted from 1 as the user sees them.
struct AssessmentCase {
    int SVar = 0;
    int SMR = 0;
    bool operator==(const AssessmentCase&) const = default;
};

}  // namespace sorvel2
