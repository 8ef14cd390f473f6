-- Sequences of the production schema that the module draws numbers from.
CREATE SEQUENCE vordo_pcp.sq_lote_entrada;
CREATE SEQUENCE vordo_pcp.sq_numero_caixa;
CREATE SEQUENCE vordo_pcp.sq_lote_entrada_lote_abate;
CREATE SEQUENCE vordo_pcp.sq_controle_parada_producao;
CREATE SEQUENCE vordo_pcp.sq_quarteio;
CREATE SEQUENCE vordo_pcp.sq_tag_rfid;
CREATE SEQUENCE vordo_pcp.sq_producao_automatica;
CREATE SEQUENCE vordo_pcp.sq_arquivos_grf_impressao;
