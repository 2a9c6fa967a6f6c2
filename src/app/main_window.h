// The main window: the input panel, the results panel, the boiler picture,
// the calculate button and the site button, with the main menu routed to the help and agreement
// windows. It owns every other window of the program.
#pragma once

#include <QMainWindow>
#include <QSize>

#include "app/look/window_frame.h"

#include "app/widgets/desktop_services.h"
#include "calc/named_values.h"

class QPushButton;

namespace varguna {

class TBoilerPicture;
class THelpWindow;
class TAgreementWindow;
class TResultsPanel;
class TInputPanel;
class TFlatButton;
class TMainMenuBar;

class TMainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The frame's place on the screen.
    static constexpr QPoint kPosition{20, 105};
    // The menu bar's height and the client area below it: the fixed frame leaves 512 x 323 of
    // the outer 518 x 355, the menu bar included (app/look/window_frame.h).
    static constexpr int kMenuBarHeight = 19;
    static constexpr QSize kClientSize{kMainWindowClient.width,
                                       kMainWindowClient.height - kMenuBarHeight};

    // Builds the window and everything it owns, hidden; no component hears another yet. The help
    // and agreement windows are built when first asked for: the first paint does not need them.
    explicit TMainWindow(QWidget* parent = nullptr);
    ~TMainWindow() override;

    // How the site buttons open addresses (the main window's and, once built, the selection
    // window's); set by the owner before the run step. None is set at first: nothing opens.
    void setAddressOpener(TAddressOpener opener) { opener_ = std::move(opener); }
    // How the input panel's and the selection window's message boxes are shown; set by the
    // owner before the run step. None is set at first: no box shows.
    void setMessageBoxShower(TMessageBoxShower shower) { show_box_ = std::move(shower); }

    // The run step: events between components on, the input panel's start-up, then shown.
    void Run();

    // Menu routing: 0 help window, 1 agreement window, anything else nothing.
    void OnMenuItem(int index);

    QWidget* clientArea() const { return client_; }
    TInputPanel* inputPanel() const { return input_panel_; }
    TResultsPanel* resultsPanel() const { return results_panel_; }
    TBoilerPicture* boilerPicture() const { return picture_; }
    TMainMenuBar* mainMenu() const { return menu_; }
    // The help and agreement windows, built hidden on first use (the menu's or an owner's).
    THelpWindow* helpWindow();
    TAgreementWindow* agreementWindow();
    QPushButton* calculateButton() const { return calculate_button_; }
    TFlatButton* siteButton() const { return site_button_; }
    bool eventsEnabled() const { return events_enabled_; }
    // The window's calculation context: the named values its load calculation writes and its
    // results panel shows.
    TNamedValues& namedValues() { return named_values_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildWindow();
    void BuildPicture();
    void BuildMainMenu();
    void BuildSiteButton();
    void BuildCalculateButton();
    void BuildPanels();
    void EnableEvents();
    void ConnectMenu();

    void OnCalculateClicked();
    void OnSiteClicked();

    QWidget* client_ = nullptr;
    TBoilerPicture* picture_ = nullptr;
    TMainMenuBar* menu_ = nullptr;
    TFlatButton* site_button_ = nullptr;
    QPushButton* calculate_button_ = nullptr;
    TInputPanel* input_panel_ = nullptr;
    TResultsPanel* results_panel_ = nullptr;
    THelpWindow* help_window_ = nullptr;
    TAgreementWindow* agreement_window_ = nullptr;
    TNamedValues named_values_;
    TAddressOpener opener_;
    TMessageBoxShower show_box_;
    bool events_enabled_ = false;
};

}  // namespace varguna
