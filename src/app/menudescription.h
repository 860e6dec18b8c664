#pragma once

#include <string>
#include <vector>

// The application's accelerators and the interface description of its menu bar.
class MenuDescription {
public:
    struct Accelerator {
        std::string action; // a detailed action name: "win.Undo", "win.Tool(3)"
        std::string key;
    };

    // One entry of a menu: an item, or a nested submenu when `submenu` is set.
    struct Entry {
        std::string label;
        std::string action;
        int target; // the integer parameter of win.Tool, 0 for none
        std::string accel;
        std::string tooltip;
        std::vector<std::vector<Entry>> submenu; // the nested submenu's sections
    };

    struct Submenu {
        std::string label;
        bool sectioned; // false: the items stand directly in the submenu
        std::vector<std::vector<Entry>> sections;
    };

    // The accelerators in the order they are installed; a later row for the
    // same action replaces the earlier one.
    static const std::vector<Accelerator>& accelerators();

    // The keys the menu items carry, for their detailed actions, in menu order.
    static std::vector<Accelerator> menuAccelerators();

    // The menu bar with the product name inserted into the tooltips that name it.
    static std::vector<Submenu> menuBar(const std::string& title);

    // The builder description of the menu bar, a menu with the id "MenuBar".
    static std::string interfaceDescription(const std::string& title);

    virtual ~MenuDescription();
};
