/*
 * Declares the preview window, whose public handlers are wired to its widgets' signals in the
 * constructor. Execute is the entry point: it attaches a report that the window does not own. Two
 * flags steer page making, one per showing and one for the window's whole life.
 */
#pragma once

#include <QDialog>
#include <QRectF>

class QComboBox;
class QGraphicsView;
class QLabel;
class QMenu;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;
class QToolButton;
class RelatorioImpresso;
class TNumEdit;

// The on-screen preview of a report: pages, paging and zoom from the keyboard, and printing.
class TF_Preview : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    QPrintPreviewWidget *ppViewer1 = nullptr;
    QLabel *L_Status = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *B_Sair = nullptr;
    QToolButton *B_Imprime = nullptr;
    QToolButton *SpeedButton3 = nullptr; // first page
    QToolButton *SpeedButton4 = nullptr; // previous page
    TNumEdit *NumEdit1 = nullptr;        // page number
    QToolButton *SpeedButton5 = nullptr; // next page
    QToolButton *SpeedButton6 = nullptr; // last page
    QComboBox *AdrockComboBox1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    // True once the pages were made in the current showing; FormShow clears it and NumEdit1Enter
    // sets it.
    bool Executed = false;

    // Attaches the report and shows the window modally.
    void Execute(RelatorioImpresso &report);

    int paginaAtual() const;
    int totalPaginas() const;

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void ppViewer1PageChange();
    void ppViewer1StatusChange(const QString &status);
    void AdrockComboBox1Change();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void NumEdit1KeyDown(QKeyEvent *event);
    void irParaPagina(int pagina);
    void paginaAnteriorPeloFim();
    void proximaPaginaPeloTopo();
    QGraphicsView *areaDasPaginas() const;
    QRectF retanguloDaPagina(int pagina) const;
    QRectF areaVisivel() const;
    void rolarCena(double deltaY);

    // Not owned; null until Execute, and painting and printing then do nothing.
    RelatorioImpresso *m_report = nullptr;
    // Owned, and freed in the destructor after the viewer that draws on it.
    QPrinter *m_printer = nullptr;
    // Never cleared: tells the first showing, which reveals the viewer, from later ones, which
    // update it.
    bool m_gerouAlgumaVez = false;
};
