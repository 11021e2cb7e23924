#pragma once
#include <vector>

// Today's daily tasks become the tasks of these idx (1..20), all open, written to the task store and read
// by the controller (which otherwise reads its store once per run).
void setTodaysTasks(const std::vector<int>& idxs);
// Whether today's task of this id is complete; false when it is not among today's tasks.
bool todaysTaskDone(int taskId);
