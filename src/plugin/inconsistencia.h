#pragma once

#include "framework/baseforms.h"
#include "plugin/dataset.h"

class QLabel;
class QPrinter;
class QStandardItemModel;
class QTableView;

// The accounting inconsistencies the database recorded for the operation it refused, with a
// printed list for the accountants.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    QToolButton *B_Imprime = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *lblTotal = nullptr;
    Dataset Q_Inconsistencia;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Fills the grid from the query (after it was opened).
    void atualizarGrade();
    // Sends the list straight to the default printer, without preview.
    void B_ImprimeClick();
    // Draws the list on any printer (A4); the header takes the company and period.
    void Relatorio(QPrinter &printer);

private:
    void FormCreate();
    QStandardItemModel *m_modelo = nullptr;
};

// The accounting road of the error hook: records the inconsistencies, lists them when there are
// any, and always clears them for the next operation.
void processarInconsistenciasContabeis(QWidget *parent = nullptr);
