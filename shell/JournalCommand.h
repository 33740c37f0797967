#pragma once

#include <string>

// `ulix --journal`: the teacher's window of the journal alone, without the course's windows.
// It reads the school's server when the machine's setting names one, and the journal of
// this machine's student.
int openJournalWindow(int argc, char* argv[], const std::string& programFolder);
