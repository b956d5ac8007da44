/*
 * Builds the VBScript text of a matching question. vbsString makes string literals with doubled
 * quotes, showOptionStatement makes the ShowOption statement for the items, and matchingProcedures
 * makes the OnView and OnShowAnswers procedures that show and fill the drop-down lists.
 */
#include "pack/import/matching_script.h"

namespace velmora::pack {

QString vbsString(const QString& text) {
    QString inner = text;
    // VBScript escapes a quote inside a literal by doubling it, so a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString showOptionStatement(const QStringList& items) {
    QStringList escaped;
    for (QString item : items)
        escaped << item.replace(QLatin1Char(','), QStringLiteral("&#044;"));
    return QStringLiteral("ShowOption ") + vbsString(escaped.join(QLatin1Char(',')));
}

// The loop runs from 0 to count - 1, so count 3 gives "For i = 0 To 2" and shows the first three
// lists.
QString matchingProcedures(int count) {
    // Filling the lists changes their choices, which rewrites the typed answer: the earlier
    // answer is kept aside and given back before the lists show it.
    return QStringLiteral("Sub OnView()\n"
                          "    Dim i, previous\n"
                          "    previous = main.txtAnswer.Text\n"
                          "    For i = 0 To %1\n"
                          "        main.dropdown(i).Visible = True\n"
                          "    Next\n"
                          "    main.txtAnswer.Visible = False\n"
                          "    main.PopulateDropDown\n"
                          "    main.CloneDropDowns\n"
                          "    main.AlignDropDowns\n"
                          "    main.doSetupMatch\n"
                          "    main.txtAnswer.Text = previous\n"
                          "    main.ShowPrevAnswersInDropDowns\n"
                          "End Sub\n"
                          "Sub OnShowAnswers()\n"
                          "    main.ShowAnswersInDropDowns\n"
                          "End Sub\n")
        .arg(count - 1);
}

} // namespace velmora::pack
