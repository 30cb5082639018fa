#pragma once

namespace vl {

// The designer: its main window on a new project, or on the project that the one argument names
// (a project folder or its autorun.vlrprj). Returns the exit status.
int RunDesigner(int argc, char** argv);

} // namespace vl
