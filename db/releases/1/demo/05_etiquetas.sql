-- Demo label layouts and printer graphics.
--
-- Layout 1, the deboning line's entry label, is a record layout: each record is one ZPL
-- command line of the weighing the label is printed for (the station binds its
-- ID_PESAGEM_DESOSSA), with a Code 128 barcode of the order and weighing number. Layout 3 is a ZPL template for box labels printed by the label job, with a
-- Code 128 barcode of the box number.

UPDATE vordo_ven.layout_exp
   SET novo_layout = 0,
       tipo = 'ZPL',
       sql = 'SELECT pd.numero, pd.peso, pd.data_movimento, pr.codigo_produto, pr.descricao,
       op.id_ordem_producao, op.data_abate
  FROM vordo_pec.pesagem_desossa pd
  JOIN vordo_ven.produto pr ON pr.sequencial_produto = pd.sequencial_produto
  JOIN vordo_pcp.ordem_producao op ON op.id_ordem_producao = pd.id_ordem_producao
 WHERE pd.id_pesagem_desossa = :ID_PESAGEM_DESOSSA'
 WHERE id_layout_exp = 1;

INSERT INTO vordo_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao, fixo)
VALUES (1, 1, 1, 'início', 0),
       (2, 1, 2, 'produto', 0),
       (3, 1, 3, 'peso', 0),
       (4, 1, 4, 'datas', 0),
       (5, 1, 5, 'código de barras', 0),
       (6, 1, 6, 'fim', 0);

INSERT INTO vordo_ven.layout_exp_campo
       (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, formato, tamanho, conteudo)
VALUES ( 1, 1, 1, 'início',        'C', NULL, NULL, '^XA^CI27^PW812^LL406'),
       ( 2, 2, 1, 'posição',       'C', NULL, NULL, '^FO30,30^A0N,36,36^FD'),
       ( 3, 2, 2, 'código',        'V', 'FM9999999999', NULL, 'CODIGO_PRODUTO'),
       ( 4, 2, 3, 'separador',     'C', NULL, NULL, ' - '),
       ( 5, 2, 4, 'descrição',     'V', NULL, NULL, 'DESCRICAO'),
       ( 6, 2, 5, 'fim de campo',  'C', NULL, NULL, '^FS'),
       ( 7, 3, 1, 'posição',       'C', NULL, NULL, '^FO30,80^A0N,30,30^FDPeso: '),
       ( 8, 3, 2, 'peso',          'V', 'FM999G990D000', NULL, 'PESO'),
       ( 9, 3, 3, 'unidade',       'C', NULL, NULL, ' kg^FS'),
       (10, 4, 1, 'posição',       'C', NULL, NULL, '^FO30,120^A0N,30,30^FDPesagem: '),
       (11, 4, 2, 'data',          'V', 'DD/MM/YYYY HH24:MI', NULL, 'DATA_MOVIMENTO'),
       (12, 4, 3, 'abate',         'C', NULL, NULL, '  Abate: '),
       (13, 4, 4, 'data de abate', 'V', 'DD/MM/YYYY', NULL, 'DATA_ABATE'),
       (14, 4, 5, 'fim de campo',  'C', NULL, NULL, '^FS'),
       (15, 5, 1, 'código',        'C', NULL, NULL, '^FO30,170^BY3^BCN,100,Y,N,N^FD'),
       (16, 5, 2, 'ordem',         'V', 'FM000000', NULL, 'ID_ORDEM_PRODUCAO'),
       (17, 5, 3, 'número',        'V', 'FM0000', NULL, 'NUMERO'),
       (18, 5, 4, 'fim de campo',  'C', NULL, NULL, '^FS'),
       (19, 6, 1, 'fim',           'C', NULL, NULL, '^XZ');

INSERT INTO vordo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, tipo, sql, layout_etiqueta)
VALUES (3, 'ETIQUETA CAIXA RETORNO DESOSSA', 1, 1, 'ZPL',
'SELECT CAST(:NUMERO_CAIXA AS varchar) AS numero_caixa, pr.codigo_produto, pr.descricao,
       replace(to_char(CAST(:PESO_LIQUIDO AS numeric), ''FM99990.000''), ''.'', '','') AS peso_liquido,
       replace(to_char(CAST(:PESO_BRUTO AS numeric), ''FM99990.000''), ''.'', '','') AS peso_bruto,
       to_char(CAST(:DATA_PRODUCAO AS timestamp), ''DD/MM/YYYY'') AS data_producao,
       to_char(CAST(:DATA_VALIDADE AS timestamp), ''DD/MM/YYYY'') AS data_validade
  FROM vordo_ven.produto pr
 WHERE pr.codigo_produto = CAST(:CODIGO_PRODUTO AS numeric)',
'^XA^CI28^PW812^LL406
^FO30,30^A0N,40,40^FD<<DESCRICAO>>^FS
^FO30,80^A0N,28,28^FDProduto: <<CODIGO_PRODUTO>>^FS
^FO30,115^A0N,28,28^FDPeso líquido: <<PESO_LIQUIDO>> kg   Peso bruto: <<PESO_BRUTO>> kg^FS
^FO30,150^A0N,28,28^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO30,200^BY3^BCN,120,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ');

-- Graphics: a logo package linked to the line's layout, a symbol package linked to the box
-- layout, and a package without files.
INSERT INTO vordo_pcp.pacote_grf (id_pacote_grf, descricao)
VALUES (1, 'LOGOTIPOS'),
       (2, 'SÍMBOLOS SIF'),
       (3, 'RESERVA (SEM ARQUIVOS)');

INSERT INTO vordo_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo)
VALUES (1, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,00016,002,FFFF8001BFFDA005A005BFFD8001FFFF'),
       (2, 1, 'LOGO2.GRF', '~DGR:LOGO2.GRF,00008,001,FF818181818181FF'),
       (3, 2, 'SIF.GRF', '~DGR:SIF.GRF,00008,001,3C4281818181423C');

INSERT INTO vordo_ven.layout_exp_grf (id_layout_exp, id_pacote_grf)
VALUES (1, 1),
       (3, 2);
