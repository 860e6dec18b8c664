/*
 * Describes the menus and keyboard shortcuts as data and turns them into the interface text that
 * the toolkit's builder loads. menuBar() is the single source of the menus: interfaceDescription()
 * writes it out as XML, and menuAccelerators() collects the keys from the same entries. The table
 * in accelerators() stands apart and is matched to the menus only by action names. Entries can
 * nest, so both the writing and the collecting are recursive. An empty string, a zero target or an
 * empty submenu means that the entry lacks that part.
 */
#include "app/menudescription.h"

#include <glibmm/markup.h>

#include <sstream>

MenuDescription::~MenuDescription() {}

const std::vector<MenuDescription::Accelerator>& MenuDescription::accelerators() {
    // Built at the first call and then kept, so the returned reference stays valid. The order
    // matters to a caller that applies the entries in turn and replaces the keys of an action each
    // time.
    static const std::vector<Accelerator> table = {
        {"win.New", "<Primary>n"},
        {"win.OpenTVD", "<Primary>o"},
        {"win.Save", "<Primary>s"},
        {"win.ExportHTML5", "<Primary>5"},
        {"win.ExportHTML5", "<Primary>k"},
        {"win.Close", "<Primary>w"},
        {"win.Quit", "<Primary>q"},
        {"win.Duplicate", "<Primary>d"},
        {"win.LayerAdd", "<Primary>F7"},
        {"win.LayerDelete", "<Primary>F8"},
        {"win.RaiseLayer", "<Primary><shift>Page_Up"},
        {"win.LowerLayer", "<Primary><shift>Page_Down"},
        {"win.RaiseToTopLayer", "<Primary><shift>Home"},
        {"win.LowerToBottomLayer", "<Primary><shift>End"},
        {"win.ShapeGroup", "<Primary>g"},
        {"win.ShapeUngroup", "<Primary><shift>g"},
        {"win.Raise", "Page_Up"},
        {"win.Lower", "Page_Down"},
        {"win.RaiseToTop", "Home"},
        {"win.LowerToBottom", "End"},
        {"win.FlipHorizontal", "h"},
        {"win.FlipVertical", "v"},
        {"win.Play", "<Primary>F9"},
        {"win.PlayFrame", "F9"},
        {"win.Stop", "<shift>F9"},
        // The toolkit names the "." and "," keys by their key names.
        {"win.NextFrame", "period"},
        {"win.PreviousFrame", "comma"},
        {"win.AddFrame", "F7"},
        {"win.ExtendFrame", "F5"},
        {"win.DuplicateFrame", "F6"},
        {"win.RemoveFrame", "<shift>F7"},
        {"win.CutFrame", "<Primary><shift>x"},
        {"win.CopyFrame", "<Primary><shift>c"},
        {"win.PasteFrame", "<Primary><shift>v"},
        {"win.DeleteFrame", "<Primary><shift>Delete"},
        {"win.TweenFrame", "<Primary>t"},
        {"win.RemoveTweenFrame", "<Primary><shift>t"},
        {"win.HelpTopic", "F1"},
        {"win.About", "F2"},
    };
    return table;
}

namespace {

using Entry = MenuDescription::Entry;

// Takes the tooltip before the key, because most items have no key, while Entry stores the key
// first. The target 0 and the empty submenu mark a plain command.
Entry item(std::string label, std::string action, std::string tooltip, std::string accel = "") {
    return Entry{std::move(label), std::move(action), 0, std::move(accel), std::move(tooltip), {}};
}

// Every tool shares the action win.Tool and is told apart by its target number, which must not be
// 0, since 0 is written as no target. Here the key comes before the tooltip, the other way round
// from item().
Entry tool(std::string label, int target, std::string accel, std::string tooltip) {
    return Entry{std::move(label), "win.Tool", target, std::move(accel), std::move(tooltip), {}};
}

// Needs at least one section: writeEntries() knows a submenu by its list not being empty and would
// otherwise write an item with an empty action.
Entry submenu(std::string label, std::vector<std::vector<Entry>> sections) {
    return Entry{std::move(label), "", 0, "", "", std::move(sections)};
}

std::vector<std::vector<Entry>> exportMenu() {
    Entry png = submenu(
        "PNG...", {{item("Single PNG", "win.ExportPNG", "Export to Single PNG"),
                    item("Single PNG (Transparent)", "win.ExportPNGTransparent",
                         "Export with Single PNG (Transparent Background)"),
                    item("Export PNG Spritesheet", "win.ExportPNGSpritesheet",
                         "Export PNG in Spritesheet format (Transparent Background)"),
                    item("Export PNG Sequence", "win.ExportPNGSequence", "Export PNG Sequence")}});
    // One section holds everything, with the PNG submenu as its last entry, so menus nest three
    // deep here: File, Export, PNG.
    return {{item("_Export AVI", "win.ExportAVI", "Export to AVI"),
             item("Export HTML5", "win.ExportHTML5", "Export to HTML5"),
             item("Export SVG", "win.ExportSVG", "Export to SVG"),
             item("Export Mirelan", "win.ExportMR", "Export to Mirelan"), png}};
}

// The value is escaped, since a key such as <Primary>z would otherwise be read as a tag. The extra
// text goes into the tag as it is, so it must be well-formed attributes with a leading space.
void writeAttribute(std::ostringstream& out, const std::string& indent, const char* name,
                    const std::string& value, const char* extra = "") {
    out << indent << "<attribute name=\"" << name << "\"" << extra << ">"
        << Glib::Markup::escape_text(value) << "</attribute>\n";
}

// Declared ahead because writeSections() and writeEntries() call each other, once for each level
// of nesting.
void writeEntries(std::ostringstream& out, const std::vector<Entry>& entries,
                  const std::string& indent);

// With sectioned false, the entries of all sections follow one another directly under the parent,
// and the grouping is lost in the output.
void writeSections(std::ostringstream& out, const std::vector<std::vector<Entry>>& sections,
                   bool sectioned, const std::string& indent) {
    for (const auto& section : sections) {
        if (sectioned) {
            out << indent << "<section>\n";
            writeEntries(out, section, indent + "  ");
            out << indent << "</section>\n";
        } else {
            writeEntries(out, section, indent);
        }
    }
}

void writeEntries(std::ostringstream& out, const std::vector<Entry>& entries,
                  const std::string& indent) {
    const std::string inner = indent + "  ";
    for (const auto& entry : entries) {
        // Of a submenu only the label and the contents are written; its action, target, key and
        // tooltip are ignored.
        if (!entry.submenu.empty()) {
            out << indent << "<submenu>\n";
            writeAttribute(out, inner, "label", entry.label, " translatable=\"yes\"");
            // Nested submenus are always written without sections, however their entries are
            // grouped.
            writeSections(out, entry.submenu, false, inner);
            out << indent << "</submenu>\n";
            continue;
        }
        out << indent << "<item>\n";
        writeAttribute(out, inner, "label", entry.label, " translatable=\"yes\"");
        writeAttribute(out, inner, "action", entry.action);
        // The type i makes the target a 32-bit integer, which has to match the parameter type of
        // the action, or the item cannot activate it.
        if (entry.target != 0) {
            writeAttribute(out, inner, "target", std::to_string(entry.target), " type=\"i\"");
        }
        if (!entry.accel.empty()) {
            writeAttribute(out, inner, "accel", entry.accel);
        }
        if (!entry.tooltip.empty()) {
            writeAttribute(out, inner, "tooltip", entry.tooltip, " translatable=\"yes\"");
        }
        out << indent << "</item>\n";
    }
}

} // namespace

// The title goes only into two tooltips of the Help menu. The whole structure is built anew at
// each call, so a caller owns what it gets.
std::vector<MenuDescription::Submenu> MenuDescription::menuBar(const std::string& title) {
    // Each menu gives its label, whether its sections are written as such, and the sections
    // themselves, each a list of entries. An underscore in a label marks the next letter as its
    // mnemonic. A key given here reaches the application through menuAccelerators(), so an item
    // whose key is in the accelerators() table can leave it out.
    return {
        {"_File",
         true,
         {{item("_New", "win.New", "Create a new file"),
           item("_Open", "win.OpenTVD", "Open TVD file")},
          {item("_Save", "win.Save", "Save current file"),
           item("Save _As", "win.SaveAs", "Save current file As")},
          {submenu("_Export...", exportMenu())},
          {item("_Close", "win.Close", "Close file")},
          {item("_Quit", "win.Quit", "Quit")}}},
        {"_Edit",
         true,
         {{item("_Undo", "win.Undo", "Undo last action", "<Primary>z"),
           item("_Redo", "win.Redo", "Redo last action", "<Primary>y")},
          {item("Cu_t", "win.Cut", "Cut selected shape", "<Primary>x"),
           item("_Copy", "win.Copy", "Copy selected shape", "<Primary>c"),
           item("_Paste", "win.Paste", "Paste copied shape", "<Primary>v")},
          {item("Duplic_ate", "win.Duplicate", "Duplicate selected shape", "<Primary>d")},
          {item("_Delete", "win.Delete", "Delete selected shape", "Delete")},
          {item("Select Al_l", "win.SelectAll", "Select All", "<Primary>a"),
           item("D_eselect", "win.Deselect", "Deselect", "Escape")}}},
        {"_View",
         false,
         {{item("Toggle _Timeline", "win.ToggleTimeline", "Toggle Timeline"),
           item("Toggle _Properties", "win.ToggleProperties", "Toggle Properties"),
           item("Toggle _Fill Properties ", "win.TogglePropertiesFill", "Toggle Fill Properties"),
           item("Toggle _Stroke Properties", "win.TogglePropertiesStroke",
                "Toggle Stroke Properties")}}},
        {"_Layer",
         true,
         {{item("_Add Layer", "win.LayerAdd", "Add New Layer"),
           item("Re_name Layer", "win.LayerRename", "Rename Current Layer"),
           item("Delete Layer", "win.LayerDelete", "Delete Layer")},
          {item("_Show/Hide Current Layer", "win.ShowHideLayer", "Toggle Layer Visibility"),
           item("_Lock/Unlock Current Layer", "win.LockUnlockLayer", "Toggle Access to Layer")},
          {item("Raise Layer", "win.RaiseLayer", "Raise Current Layer"),
           item("Lower Layer", "win.LowerLayer", "Lower Current Layer"),
           item("Layer to Top", "win.RaiseToTopLayer", "Raise Current Layer to Top"),
           item("Layer to Bottom", "win.LowerToBottomLayer", "Lower Current Layer to Bottom")}}},
        {"_Object",
         true,
         {{item("_Group Objects", "win.ShapeGroup", "Group Selected Objects"),
           item("_Ungroup Object", "win.ShapeUngroup", "Ungroup Selected Object")},
          {item("R_aise", "win.Raise", "Raise Selected Objects"),
           item("_Lower", "win.Lower", "Lower Selected Objects"),
           item("Raise to _Top", "win.RaiseToTop", "Raise Selected Objects to Top"),
           item("Lower to _Bottom", "win.LowerToBottom", "Lower Selected Objects to Bottom")},
          {item("Flip _Horizontal", "win.FlipHorizontal", "Flip Object Horizontal"),
           item("Flip _Vertical", "win.FlipVertical", "Flip Object Vertical")},
          {item("Re-center Rotation Point", "win.RecenterRotationPoint",
                "Re-center Object's Rotation Point")}}},
        {"_Timeline",
         true,
         {{item("Play", "win.Play", "Play Animation"),
           item("Play Frame", "win.PlayFrame", "Play Animation from this Frame"),
           item("Stop", "win.Stop", "Stop Animation"),
           item("_Next Frame", "win.NextFrame", "Next Frame", "period"),
           item("_Previous Frame", "win.PreviousFrame", "Previous Frame", "comma")},
          {item("_Add Frame", "win.AddFrame", "Add Blank Frame"),
           item("_Extend Frame", "win.ExtendFrame", "Extend Frame"),
           item("_Duplicate Frame", "win.DuplicateFrame", "Duplicate Frame"),
           item("_Remove Frame", "win.RemoveFrame", "Remove Frame")},
          {item("Cu_t Frame", "win.CutFrame", "Cut Frame"),
           item("_Copy Frame", "win.CopyFrame", "Copy Frame"),
           item("_Paste Frame", "win.PasteFrame", "Paste Frame"),
           item("_Delete Frame", "win.DeleteFrame", "Delete Frame")},
          {item("_Frame Tween", "win.TweenFrame", "Tween Frame"),
           item("Remove Frame Tween", "win.RemoveTweenFrame", "Remove Frame Tween")}}},
        {"Tools",
         true,
         {{tool("_Select", 1, "s", "Select Tool"), tool("_Node", 2, "a", "Node Tool"),
           tool("_Poly", 3, "p", "Poly Tool"), tool("Pencil", 4, "b", "Pencil Tool"),
           tool("_Oval", 5, "o", "Oval Tool"), tool("_Rectangle", 6, "r", "Rectangle Tool"),
           tool("_Stroke", 7, "k", "Stroke Tool"), tool("_Fill", 8, "g", "Fill Tool"),
           tool("_Eyedrop", 9, "i", "Eyedrop Tool"), tool("_Zoom", 10, "z", "Zoom Tool")}}},
        {"_Help",
         true,
         {{item("_Topic", "win.HelpTopic", "Topic"),
           item("_Website", "win.Website", "Visit " + title + " Website")},
          {item("_Check for Updates...", "win.CheckUpdate", "Check website for updates"),
           item("_Debug", "win.Debug", "Debug"), item("_About", "win.About", "About " + title)}}},
    };
}

namespace {

// Walks the entries depth first and adds to the list in menu order. Plain items have an empty
// submenu, so the recursion ends there by itself.
void collectAccelerators(const std::vector<std::vector<Entry>>& sections,
                         std::vector<MenuDescription::Accelerator>& out) {
    for (const auto& section : sections) {
        for (const auto& entry : section) {
            collectAccelerators(entry.submenu, out);
            // Submenus have no key either, so they are passed over here after their contents have
            // been collected.
            if (entry.accel.empty()) {
                continue;
            }
            std::string action = entry.action;
            // Adds the target in the toolkit's detailed action form: win.Tool with target 3
            // becomes win.Tool(3). Without it, all the tools would have the same action name and
            // could not each have a key.
            if (entry.target != 0) {
                action += "(" + std::to_string(entry.target) + ")";
            }
            out.push_back({action, entry.accel});
        }
    }
}

} // namespace

std::vector<MenuDescription::Accelerator> MenuDescription::menuAccelerators() {
    std::vector<Accelerator> keys;
    // The title does not affect keys or actions, so none is needed. The temporary list lives until
    // the loop ends, and the collected keys are copies.
    for (const auto& menu : menuBar("")) {
        collectAccelerators(menu.sections, keys);
    }
    return keys;
}

std::string MenuDescription::interfaceDescription(const std::string& title) {
    std::ostringstream out;
    // The id MenuBar is the name under which GtkTovuApp::installMenuBar() looks the menu up, so
    // the two must change together.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<interface>\n  <menu id=\"MenuBar\">\n";
    // The top level is written here, not by writeEntries(), because these menus are of type
    // Submenu, which carries its own choice of sections.
    for (const auto& menu : menuBar(title)) {
        out << "    <submenu>\n";
        writeAttribute(out, "      ", "label", menu.label, " translatable=\"yes\"");
        // The indent only keeps the text readable; it is two spaces deeper than the enclosing
        // submenu tag.
        writeSections(out, menu.sections, menu.sectioned, "      ");
        out << "    </submenu>\n";
    }
    out << "  </menu>\n</interface>\n";
    return out.str();
}
