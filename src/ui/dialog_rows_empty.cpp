// The rows of the dialog ids that have no dialog: they keep the table whole, draw nothing and
// take no clicks.
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"

// No dialog is drawn for this id.
extern const DialogRow kDlgBattleAreaRow = RowWithoutDialog(DLG_BATTLE_AREA, false);

// No dialog is drawn for this id.
extern const DialogRow kDlgAreaMapRow = RowWithoutDialog(DLG_AREA_MAP, false);

// No dialog is drawn for this id.
extern const DialogRow kDlgShutdownNoticeRow = RowWithoutDialog(DLG_SHUTDOWN_NOTICE, false);

// The reserved ids: no dialog is drawn for them; most are never dragged.
extern const DialogRow kDlgReserved29Row = RowWithoutDialog(DLG_RESERVED_29, true);
extern const DialogRow kDlgReserved51Row = RowWithoutDialog(DLG_RESERVED_51, false);
extern const DialogRow kDlgReserved62Row = RowWithoutDialog(DLG_RESERVED_62, true);
extern const DialogRow kDlgReserved63Row = RowWithoutDialog(DLG_RESERVED_63, true);
extern const DialogRow kDlgReserved64Row = RowWithoutDialog(DLG_RESERVED_64, true);
extern const DialogRow kDlgReserved65Row = RowWithoutDialog(DLG_RESERVED_65, true);
extern const DialogRow kDlgReserved66Row = RowWithoutDialog(DLG_RESERVED_66, true);
extern const DialogRow kDlgReserved67Row = RowWithoutDialog(DLG_RESERVED_67, false);
extern const DialogRow kDlgReserved68Row = RowWithoutDialog(DLG_RESERVED_68, false);
extern const DialogRow kDlgReserved69Row = RowWithoutDialog(DLG_RESERVED_69, false);
extern const DialogRow kDlgReserved70Row = RowWithoutDialog(DLG_RESERVED_70, true);
extern const DialogRow kDlgReserved71Row = RowWithoutDialog(DLG_RESERVED_71, true);
