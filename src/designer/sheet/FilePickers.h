#pragma once

// The file and folder pickers of the sheet's file rows (and later of the action editor): they
// open in the project folder and give back a project-relative name, or false.

#include <string>
#include <string_view>

class QWidget;

namespace vl {

// filter as stored ("All files (*.*)|*.*"); fileName is the stored name to start at, and the
// picked one on true.
bool GetFileName0(QWidget* parent, std::u16string& fileName, std::u16string_view filter);
bool GetFileName(QWidget* parent, std::u16string& fileName);
bool GetSoundFileName(QWidget* parent, std::u16string& fileName);
bool GetMediaFile(QWidget* parent, std::u16string& fileName);
bool GetFlashFile(QWidget* parent, std::u16string& fileName);
bool GetPDFFile(QWidget* parent, std::u16string& fileName);
bool GetFolderName(QWidget* parent, std::u16string& folderName);

} // namespace vl
