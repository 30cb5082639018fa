#pragma once

// The objects of a run form that are windows of their own: the standard kinds on the system's
// controls (push button, read-only edit, RichEdit), the tab strips of notebooks and the media
// players on MCI; and the live state of the slide shows.

#include "model/AuObject.h"
#include "model/Picture.h"
#include "objects/media/SlideShowList.h"
#include "win32/WinApi.h"

#include <memory>
#include <vector>

namespace vl {

class TWinForm;
class Bitmap32;

class TWinChildren {
public:
    explicit TWinChildren(TWinForm& form);
    ~TWinChildren();
    TWinChildren(const TWinChildren&) = delete;
    TWinChildren& operator=(const TWinChildren&) = delete;

    // The page's objects go: their windows and devices with them.
    void Clear();
    // The notebook's sheets fill its page area; only the chosen one shows.
    void PlaceSheets(TAuObject& notebook);
    // Every object that needs a window has one, at its place, shown while the object is.
    void Sync();
    TColor SheetColor(const TAuObject& sheet) const;
    void SetText(TAuObject& object, std::u16string_view text);
    // The slide show's current picture at opacity (percent; -1 its normal one), empty when it
    // has none yet.
    Bitmap32 SlideImage(const TAuObject& object, int width, int height, int opacity);
    // Shows the picture file in the slide show; one that does not read shows nothing.
    void LoadSlide(const TAuObject& object, const std::string& path);

    // A control's notification; true when it was one of ours.
    bool Command(HWND control, WORD code);
    bool Notify(const NMHDR& header);
    HBRUSH ColorControl(HDC dc, HWND control);
    // Enter and Escape press the default and cancel buttons.
    bool PressDefault(bool cancel);
    // The media players of the page start once it is shown.
    void StartMedia();
    void MediaNotify(HWND device, WPARAM flags);
    void Timer(UINT_PTR id);

    struct TChild;

private:
    TChild* Find(const TAuObject& object) const;
    TChild& Make(TAuObject& object);
    void Create(TChild& child);
    // The media player's buttons follow its logic.
    void SyncBar(TChild& child);
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                     DWORD_PTR data);

    TWinForm& FForm;
    std::vector<std::unique_ptr<TChild>> FChildren;
    UINT_PTR FNextTimer = 100;
    UINT_PTR FMediaTimer = 0; // the media players' one-second tick
};

} // namespace vl
