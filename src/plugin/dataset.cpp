/*
 * Runs a statement, keeps its rows in memory and shows them as a table model with a current row.
 * Opening clears the rows and columns, reads inside a model reset, then emits afterOpen and
 * afterScroll. With paging set, later reads add rows at the end or the front without a reset. The
 * parameters are compared as a whole to decide whether held rows can still be used, and changing
 * the statement or the paging closes the dataset first.
 */
#include "plugin/dataset.h"

#include <QSqlField>

Dataset::Dataset(const QString &objectName, const QString &sql, QObject *parent)
    : QAbstractTableModel(parent), m_sql(sql)
{
    setObjectName(objectName);
}

void Dataset::setSql(const QString &sql)
{
    close();
    m_sql = sql;
}

// Binds and runs the statement and copies the whole result into memory. Column names are taken
// only while m_columns is empty: open() clears it first, so a page fetched later keeps the columns
// of the first read.
QList<QSqlRecord> Dataset::lerLinhas(const QVariantMap &params)
{
    Query q(db(), m_sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    if (m_columns.isEmpty()) {
        m_columnsRecord = q.raw().record();
        for (int i = 0; i < m_columnsRecord.count(); ++i)
            m_columns << m_columnsRecord.fieldName(i).toUpper();
    }
    // One record of the result's columns, copied per row: asking the driver for each row's
    // record rebuilds the column names and types every time.
    const QSqlRecord colunas = q.raw().record();
    QList<QSqlRecord> linhas;
    while (q.next()) {
        QSqlRecord linha = colunas;
        for (int i = 0; i < linha.count(); ++i)
            linha.setValue(i, q.raw().value(i));
        linhas.append(std::move(linha));
    }
    return linhas;
}

void Dataset::open()
{
    if (m_open)
        return;
    // Paging values go into a copy, because m_params must stay equal to m_paramsAbertos for
    // atualizarInicio() to keep the rows.
    QVariantMap params = m_params;
    if (m_pagina > 0) {
        params.insert(QStringLiteral("LIMITE"), m_pagina);
        params.insert(m_parametroChave, m_inicioChave);
    }
    beginResetModel();
    m_rows.clear();
    m_columns.clear();
    try {
        m_rows = lerLinhas(params);
        // A full page suggests more rows. With pages of 50, reading 50 sets the flag and reading
        // 49 clears it; a total of exactly 50 costs one further, empty read.
        m_haMais = m_pagina > 0 && m_rows.size() == m_pagina;
    } catch (...) {
        // beginResetModel() needs its matching end on failure too; m_open is still false here, so
        // the dataset stays closed.
        endResetModel();
        throw;
    }
    m_open = true;
    m_paramsAbertos = m_params;
    m_current = m_rows.isEmpty() ? -1 : 0;
    endResetModel();
    marcarLido();
    emit afterOpen();
    emit afterScroll();
}

void Dataset::marcarLido()
{
    if (m_leituraUnica > 0) {
        m_lidoNoEscopo = true;
        m_sqlLido = m_sql;
        m_paramsLidos = m_params;
    }
}

void Dataset::setAtualizacaoInicio(const QString &sql, const QString &colunaId)
{
    m_sqlInicio = sql;
    m_colunaId = colunaId.toUpper();
}

// Checks the held range by count and id sum before taking newer rows. Ids 9, 8 and 7 give count 3
// and sum 24; once 8 is deleted, the query answers 2 and 16 and the result is false. A missing
// column, an empty result or more than one page of new rows also gives false.
bool Dataset::lerInicio(QList<QSqlRecord> &novas)
{
    double soma = 0;
    for (int r = 0; r < m_rows.size(); ++r)
        soma += fieldAt(r, m_colunaId).toDouble();
    Query q(db(), m_sqlInicio);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.bind(QStringLiteral("CHAVE_DE"), fieldAt(int(m_rows.size()) - 1, m_colunaChave));
    q.bind(QStringLiteral("CHAVE_ATE"), fieldAt(0, m_colunaChave));
    q.exec();
    // Where each of the dataset's columns is in the result.
    const QSqlRecord resultado = q.raw().record();
    QList<int> origem;
    for (int i = 0; i < m_columnsRecord.count(); ++i)
        origem << resultado.indexOf(m_columnsRecord.fieldName(i));
    const int chave = resultado.indexOf(m_colunaChave);
    if (origem.contains(-1) || chave < 0 || !q.next())
        return false;
    if (q.raw().value(QStringLiteral("QTDE_FAIXA")).toLongLong() != m_rows.size() ||
        q.raw().value(QStringLiteral("SOMA_FAIXA")).toDouble() != soma)
        return false;
    // The test above has already fetched the first row, hence do-while. A null key marks a row
    // that carries just the two totals.
    do {
        if (q.raw().value(chave).isNull())
            continue;
        QSqlRecord linha = m_columnsRecord;
        for (int i = 0; i < linha.count(); ++i)
            linha.setValue(i, q.raw().value(origem[i]));
        novas.append(std::move(linha));
    } while (q.next());
    return m_pagina <= 0 || novas.size() <= m_pagina;
}

void Dataset::atualizarInicio()
{
    // Without held rows there is no range to compare, and rows read with other parameters cannot
    // be extended, so these cases read everything again.
    if (!m_open || m_rows.isEmpty() || m_sqlInicio.isEmpty() || m_pagina <= 0 || m_params != m_paramsAbertos) {
        close();
        open();
        return;
    }
    QList<QSqlRecord> novas;
    if (!lerInicio(novas)) {
        close();
        open();
        return;
    }
    marcarLido();
    if (novas.isEmpty())
        return;
    const int antes = int(m_rows.size());
    beginInsertRows({}, 0, int(novas.size()) - 1);
    m_rows = novas + m_rows;
    endInsertRows();
    // A page read stays as long as it was: the rows pushed off the end come back by scrolling.
    int removidas = 0;
    // With pages of 50 and 100 rows held, 3 new rows make 103, and rows 100 to 102 are removed.
    // They can be fetched again, so m_haMais becomes true. A list shorter than one page simply
    // grows.
    if (antes >= m_pagina) {
        removidas = int(novas.size());
        beginRemoveRows({}, antes, antes + removidas - 1);
        m_rows.resize(antes);
        endRemoveRows();
        m_haMais = true;
    }
    m_current = 0;
    emit afterInicio(int(novas.size()), removidas);
    emit afterScroll();
}

void Dataset::reopen()
{
    if (m_leituraUnica > 0 && m_lidoNoEscopo && m_open && m_sqlLido == m_sql && m_paramsLidos == m_params) {
        if (!m_rows.isEmpty() && m_current != 0) {
            m_current = 0;
            emit afterScroll();
        }
        return;
    }
    close();
    open();
}

void Dataset::setPaginacao(int linhas, const QString &colunaChave, const QString &parametroChave,
                           const QVariant &inicioChave)
{
    close();
    m_pagina = linhas;
    m_colunaChave = colunaChave.toUpper();
    m_parametroChave = parametroChave.toUpper();
    m_inicioChave = inicioChave;
}

void Dataset::buscarMais()
{
    if (!podeBuscarMais() || m_rows.isEmpty())
        return;
    QVariantMap params = m_params;
    params.insert(QStringLiteral("LIMITE"), m_pagina);
    params.insert(m_parametroChave, fieldAt(int(m_rows.size()) - 1, m_colunaChave));
    const QList<QSqlRecord> novas = lerLinhas(params);
    m_haMais = novas.size() == m_pagina;
    if (novas.isEmpty())
        return;
    const int primeira = int(m_rows.size());
    beginInsertRows({}, primeira, primeira + int(novas.size()) - 1);
    m_rows.append(novas);
    endInsertRows();
    emit afterFetch(primeira);
}

// Scopes can nest: only the outermost one clears m_lidoNoEscopo, on entry and again on exit. The
// datasets must outlive the scope, which keeps plain pointers.
Dataset::LeituraUnica::LeituraUnica(std::initializer_list<Dataset *> datasets) : m_datasets(datasets)
{
    for (Dataset *d : m_datasets)
        if (d->m_leituraUnica++ == 0)
            d->m_lidoNoEscopo = false;
}

Dataset::LeituraUnica::~LeituraUnica()
{
    for (Dataset *d : m_datasets)
        if (--d->m_leituraUnica == 0)
            d->m_lidoNoEscopo = false;
}

void Dataset::close()
{
    if (!m_open)
        return;
    beginResetModel();
    m_rows.clear();
    m_current = -1;
    m_open = false;
    endResetModel();
}

void Dataset::setRecNo(int row)
{
    if (row < 0 || row >= m_rows.size() || row == m_current)
        return;
    m_current = row;
    emit afterScroll();
}

// Moves to the first row that matches by value or by text, so the number 5 also finds the text
// "5". Without a match the current row stays.
bool Dataset::locate(const QString &column, const QVariant &value)
{
    const int col = columnIndex(column.toUpper());
    if (col < 0)
        return false;
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].value(col) == value || m_rows[row].value(col).toString() == value.toString()) {
            setRecNo(row);
            return true;
        }
    return false;
}

QVariant Dataset::field(const QString &column) const
{
    return fieldAt(m_current, column);
}

QVariant Dataset::fieldAt(int row, const QString &column) const
{
    // A closed query reads as empty, as a closed dataset's fields do.
    if (!m_open)
        return {};
    const int col = m_columns.indexOf(column.toUpper());
    if (col < 0)
        throw DbError(QStringLiteral("%1: campo %2 não encontrado").arg(objectName(), column));
    // With no such row, such as m_current at -1 on an empty result, the answer is a null of the
    // column's own type.
    if (row < 0 || row >= m_rows.size())
        return QVariant(m_columnsRecord.field(col).metaType());
    return m_rows[row].value(col);
}

int Dataset::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int Dataset::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant Dataset::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.value(index.row()).value(index.column());
}

QVariant Dataset::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
