// The boiler selection window: the list of suitable boilers, the full catalogue
// (placed beyond the right edge), the disabled full-list button, the site button and the
// edit-list button. Built hidden; closing hides it and keeps both lists.
#pragma once

#include "app/widgets/desktop_services.h"
#include "app/widgets/owned_window.h"
#include "catalogue/catalogue_search.h"
#include "expr/t_data.h"

class QLabel;
class QPushButton;

namespace varguna {

class TFlatButton;
class TTableView;

class TSelectionWindow : public TOwnedWindow {
    Q_OBJECT
  public:
    // A top-level window owned by `owner` (stays in front of it, no taskbar button), built hidden.
    explicit TSelectionWindow(QWidget* owner);

    // How the site button opens its address; none at first: nothing opens.
    void setAddressOpener(TAddressOpener opener) { opener_ = std::move(opener); }
    // How the edit-list button's box is shown; none at first: no box shows.
    void setMessageBoxShower(TMessageBoxShower shower) { show_box_ = std::move(shower); }

    // Empties the suitable list.
    void ClearSuitable();
    // Appends the full list's rows whose power matches the value (read with ValueAsText).
    void Search(const TData& value);
    // Showing and hiding is the owned window's ShowWindow: integer 0 hides, anything else shows.

    // Accessors for tests.
    TTableView* suitableList() const { return suitable_; }
    TTableView* fullList() const { return full_; }
    QPushButton* fullListButton() const { return full_button_; }
    QPushButton* editListButton() const { return edit_button_; }
    TFlatButton* siteButton() const { return site_button_; }
    QLabel* suitableTitle() const { return suitable_title_; }
    QLabel* fullTitle() const { return full_title_; }
    QLabel* searchValueLabel() const { return search_label_; }
    // The last search value and its mask.
    const TCatalogueSearch& search() const { return search_; }

    // The maker's secondary site address the site button opens.
    static const char* const kSiteAddress;

  private:
    QLabel* full_title_ = nullptr;
    QLabel* suitable_title_ = nullptr;
    QLabel* search_label_ = nullptr;
    TFlatButton* site_button_ = nullptr;
    TTableView* full_ = nullptr;
    QPushButton* full_button_ = nullptr;
    TTableView* suitable_ = nullptr;
    QPushButton* edit_button_ = nullptr;
    TCatalogueSearch search_;
    TAddressOpener opener_;
    TMessageBoxShower show_box_;
};

}  // namespace varguna
